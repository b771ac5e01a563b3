#include "placement.h"

#include <algorithm>

QRect fitInto(const QRect& frame, const QRect& area, bool resizable) {
    QRect fitted = frame;
    if (resizable) fitted.setSize(frame.size().boundedTo(area.size()));
    // Along each axis: back in from the far edge first, then from the near one, which wins.
    const auto fitAxis = [](int start, int length, int areaStart, int areaLength) {
        return std::max(std::min(start, areaStart + areaLength - length), areaStart);
    };
    fitted.moveTo(fitAxis(fitted.x(), fitted.width(), area.x(), area.width()),
                  fitAxis(fitted.y(), fitted.height(), area.y(), area.height()));
    return fitted;
}
