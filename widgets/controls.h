#pragma once

// The controls every screen is built from: fonts, text colours, labels that fit their text,
// picture boxes, buttons whose mnemonic clicks at once, and the keyboard-focus ring.

#include "layout_scale.h"

#include <QColor>
#include <QFlags>
#include <QFocusFrame>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>

namespace kit {

// Fonts are asked for by the names the layouts use; installFontSubstitutes() maps them to
// metric-compatible families that Linux desktops have.
inline constexpr const char* kArial = "Arial";
inline constexpr const char* kComicSans = "Comic Sans MS";
inline constexpr const char* kMsSansSerif = "MS Sans Serif";

/// Maps the three font names to the families this program ships its layouts for.
void installFontSubstitutes();

enum class FontStyle : unsigned { Plain = 0, Bold = 1, Italic = 2, Underline = 4 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)

struct FontSpec {
    const char* family;
    int pixelSize;  // character height in pixels
    FontStyles style = FontStyle::Plain;
};

/// The font of a spec, its character height scaled by `scale`.
QFont makeFont(const FontSpec& spec, const LayoutScale& scale = LayoutScale());

/// The engine's texts are UTF-8; the screens show them as QStrings.
inline QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A text colour: an exact named colour, or (none) the running palette's text colour.
struct Ink {
    std::optional<QRgb> rgb;
};

namespace ink {
// The fixed colours keep their hue on every palette and move in lightness where they would
// not read on it (inkColor). Red for instructions, warnings and "nein", dark enough to keep
// 4.5:1 on the dialog grey (pure red reaches 3.5:1 there and 4:1 on white).
inline constexpr QRgb kRed = 0xCC0000;
inline constexpr QRgb kGreen = 0x008000;
inline constexpr QRgb kBlue = 0x0000FF;
inline constexpr QRgb kNavy = 0x000080;
inline constexpr QRgb kWhite = 0xFFFFFF;
// Body text, black in the classic colours: the running palette's text colour.
inline constexpr Ink windowText{};
inline constexpr Ink red{kRed};
inline constexpr Ink green{kGreen};
inline constexpr Ink blue{kBlue};
inline constexpr Ink navy{kNavy};
inline constexpr Ink white{kWhite};
}  // namespace ink

/// Background colours of windows and labels, as the layouts name them, taken from the
/// application's palette: the button face; the highlight-text white of the classic colours,
/// which is the paper (paperColor) in any scheme; the menu colour.
enum class Surface { ButtonFace, HighlightText, Menu };
QColor surfaceColor(Surface surface);

/// A label that sizes itself to its text and font, however the text is set (QLabel::setText,
/// a signal, a property). Measuring text loads fonts, which would cost start-up time for
/// screens nobody looks at yet: a label on a hidden screen fits itself when the screen opens,
/// and on an open screen when its screen handles the layout request that a new text posts.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent) : QLabel(parent) {}
    /// Sizes the label to its text and font, unless it already fits them or has a fixed size.
    void measure();
    /// Keeps the size it is given instead of its text's.
    void setFixed(QSize size);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool fixed_ = false;
    std::optional<QString> measuredText_;
    QFont measuredFont_;
};

/// A picture box: shows its JPEG picture at natural size, times its layout's scale, from the
/// top-left corner, clipped to the box; an empty box when the picture cannot be decoded. Each
/// picture comes rendered at 1x and at 2x; the box draws the one for the device pixels it
/// covers (its screen's device pixel ratio times the layout's scale), so the picture stays sharp
/// on scaled screens and in scaled layouts. A rendering is decoded when it is first needed, so that
/// start-up does not wait for screens that are still hidden.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent) : QWidget(parent) {}
    /// The picture, by the compiled-in resource path of its 1x rendering (NAME.jpg); the 2x
    /// rendering is NAME@2x.jpg beside it.
    void setPicture(const QString& resource);
    /// The scale of the layout the box stands in: the picture is drawn that much larger.
    void setLayoutScale(double factor);
    /// The rendering drawn at the box's device pixel ratio times the layout's scale: the 1x one
    /// up to 1, the 2x one (with device pixel ratio 2) above, scaled smoothly where the product
    /// is not 2. Either way its deviceIndependentSize() is the natural size. Null if it cannot
    /// be decoded.
    const QImage& picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
    double layoutScale_ = 1.0;
    mutable std::optional<QImage> renderings_[2];  // 1x, 2x
};

/// Fills the widget's background with the surface colour.
void fillBackground(QWidget& widget, Surface surface);

/// The colour an ink is drawn in on `surface` in `palette`, for text of body size or `large`
/// (isLargeText): a role's colour where it keeps the least contrast there (else as
/// plainTextColor gives it); a fixed colour exactly as designed in the classic colours,
/// elsewhere made readable (readableInk) to the least contrast, or to the enhanced one in a
/// high-contrast scheme.
QColor inkColor(const Ink& ink, const QPalette& palette, const QColor& surface, bool large);

/// A push button whose mnemonic (Alt plus the letter after "&") clicks it at once.
class Button : public QPushButton {
    Q_OBJECT
public:
    Button(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

protected:
    bool event(QEvent* event) override;
};

/// Draws the keyboard-focus frame over the whole of `widget`: 2 px in the focus colour for
/// the surface under it (focusColor). Called from the widget's paint event.
void paintFocusFrame(QWidget& widget);

/// A frame in the focus colour around the control that has the keyboard focus
/// in one window, or around the control that stands for it (a row's box, say). It follows the
/// focus and is invisible to mouse clicks and screen readers.
class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    /// Rings what `target` returns for the window's focus widget; nothing where it returns null.
    FocusRing(QWidget& window, std::function<QWidget*(QWidget* focus)> target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* focus);

    QWidget& window_;
    std::function<QWidget*(QWidget*)> target_;
};

}  // namespace kit

Q_DECLARE_OPERATORS_FOR_FLAGS(kit::FontStyles)
