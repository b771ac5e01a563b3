#include "layout_scale.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace kit {

double layoutScaleForPoints(double points) {
    if (!(points > 0)) return 1.0;
    constexpr double kSteps = 4;
    return std::max(1.0, std::round(points / kStandardFontPoints * kSteps) / kSteps);
}

LayoutScale LayoutScale::forGeneralFont(const QFont& font) {
    // The size the font resolves to, also where the desktop gives it in pixels.
    return LayoutScale(layoutScaleForPoints(QFontInfo(font).pointSizeF()));
}

int LayoutScale::operator()(int length) const { return static_cast<int>(std::lround(length * factor_)); }

}  // namespace kit
