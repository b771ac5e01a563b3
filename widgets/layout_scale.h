#pragma once

// How much larger than drawn the fixed layouts are shown: they grow with the desktop's general
// font, as a whole, so that the design stays as drawn and its text as large as the person's.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kit {

/// The general font's point size the layouts are drawn for: the size Qt's desktops give by
/// default (KDE's and qt6ct's Noto Sans 10 pt; Qt's own 9 pt without a desktop is smaller).
inline constexpr double kStandardFontPoints = 10.0;

/// The factor for a general font of `points`: its ratio to the standard size, to the nearest
/// quarter (the steps desktops scale in, where the layouts' 4 px grid stays whole), never below
/// 1: a smaller font keeps the design as drawn. A size that cannot be known counts as standard.
double layoutScaleForPoints(double points);

/// A layout's lengths, positions and character heights, scaled by one factor; lengths are rounded
/// to whole pixels.
class LayoutScale {
public:
    explicit constexpr LayoutScale(double factor = 1.0) : factor_(factor) {}
    /// The scale for the desktop's general font, as the application reports it (QApplication::font).
    static LayoutScale forGeneralFont(const QFont& font);

    double factor() const { return factor_; }
    int operator()(int length) const;
    QPoint operator()(QPoint point) const { return {(*this)(point.x()), (*this)(point.y())}; }
    QSize operator()(QSize size) const { return {(*this)(size.width()), (*this)(size.height())}; }
    QRect operator()(const QRect& rect) const { return {(*this)(rect.topLeft()), (*this)(rect.size())}; }

private:
    double factor_;
};

}  // namespace kit
