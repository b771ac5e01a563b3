#pragma once

// The colours the screens draw with: the desktop's palette made whole, the classic colours
// the screens were designed for, fixed text colours kept readable on the surfaces under them,
// and the WCAG 2 contrast they are measured by.

#include <QColor>
#include <QPalette>

namespace kit {

/// The light colours the screens were designed for: the classic desktop scheme. The program's
/// own colours where the desktop defines none.
QPalette classicPalette();

/// The desktop's palette made whole for the screens, role by role: a role left unset (no
/// brush), see-through or invalid takes the classic colour, and a text role that does not
/// keep 4.5:1 on the surface it is drawn on takes black or white, whichever reads better.
QPalette completePalette(const QPalette& desktop);

/// Whether `palette` is Qt's own built-in one, which Qt hands out where the desktop defines
/// no palette at all.
bool isToolkitPalette(const QPalette& palette);

/// Whether `palette` draws the screens in the classic colours: the fixed text colours are
/// then exactly as designed. Judged by roles the screens never set for themselves (the
/// button face, texts, base, highlight), so a screen's or a label's palette answers as the
/// application's does.
bool drawsClassicColours(const QPalette& palette);

/// Whether `palette` is a high-contrast scheme: one other than the classic colours whose
/// button text on the button face and text on the base both keep kHighContrastScheme or more. The fixed text
/// colours then keep the enhanced contrast (kEnhancedTextContrast) instead of the least one.
bool isHighContrast(const QPalette& palette);

/// The paper the layouts draw the overview and the profiles on, their "highlight text"
/// surface: white in the classic colours, where the highlighted text is white. In other
/// schemes the highlighted text is the text on the highlight and may be light in a dark
/// scheme; the paper is the base colour (what text fields and lists stand on) where that is
/// as light or as dark as the window, else the window colour. For the application's palette
/// (a screen's own window colour is its surface).
QColor paperColor(const QPalette& palette);

/// The palette the screens draw with for a desktop palette: completePalette, or the classic
/// colours where the desktop has none (Qt's own palette).
QPalette screenPalette(const QPalette& desktop);

/// Makes the application's palette, which the screens take as they are built, the
/// screenPalette of the desktop's; and installs the style that draws focus frames, default
/// buttons and radio outlines from the palette of what it draws. The application palette is
/// the one record of the scheme the screens run in: everything else is judged from a palette.
void takeDesktopPalette();

/// A fixed text colour as drawn on `surface`: unchanged where it keeps `minimum` there,
/// otherwise with its hue and saturation kept and its lightness moved away from the
/// surface's just far enough to reach `minimum` (to black or white where even that falls
/// short).
QColor readableInk(const QColor& ink, const QColor& surface, double minimum);

/// The colour of the keyboard-focus frame on `surface`: the palette's highlight where it
/// keeps kMinimumOutlineContrast there, otherwise whichever of highlight and text colour
/// stands out more.
QColor focusColor(const QPalette& palette, const QColor& surface);

/// Plain text on `surface` in the running palette: its text colour where that keeps
/// kMinimumTextContrast there, else black or white, whichever reads better.
QColor plainTextColor(const QColor& surface);

/// The least contrast ratio of a control's outline and of the focus indicator to the colours
/// next to them: WCAG 2, level AA, for user interface components.
inline constexpr double kMinimumOutlineContrast = 3.0;

/// The least contrast ratio of text to its background: WCAG 2, level AA, for text of body size.
inline constexpr double kMinimumTextContrast = 4.5;

/// The same for large text: 18 pt (24 px) and more, or bold from 14 pt (about 18.7 px).
inline constexpr double kMinimumLargeTextContrast = 3.0;

/// The enhanced contrast of text to its background, WCAG 2 level AAA: what the fixed text
/// colours keep in a high-contrast scheme, for body text and for large text.
inline constexpr double kEnhancedTextContrast = 7.0;
inline constexpr double kEnhancedLargeTextContrast = 4.5;

/// A scheme whose texts keep this much contrast on its surfaces is a high-contrast one
/// (black on white and white on black reach 21:1, yellow on black 19.6:1; ordinary light and
/// dark schemes stay below 15:1).
inline constexpr double kHighContrastScheme = 15.0;

/// Whether text of this pixel size and weight counts as large (kMinimumLargeTextContrast).
constexpr bool isLargeText(int pixelSize, bool bold) { return pixelSize >= 24 || (bold && pixelSize >= 19); }

/// The WCAG 2 contrast ratio of two colours, from 1 (1:1) to 21 (21:1).
double contrastRatio(const QColor& a, const QColor& b);

}  // namespace kit
