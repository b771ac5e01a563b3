#pragma once

// The window layer: screens are tables of controls handed to one builder, plus the handlers
// of their buttons. Every control carries its name (Label3, Button1, ...) as object name.

#include <QColor>
#include <QDialog>
#include <QFocusFrame>
#include <QImage>
#include <QLabel>
#include <QMargins>
#include <QPalette>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>

// Fonts are asked for by the names the layouts use; installFontSubstitutes() maps them to
// metric-compatible families that Linux desktops have.
inline constexpr const char* kArial = "Arial";
inline constexpr const char* kComicSans = "Comic Sans MS";
inline constexpr const char* kMsSansSerif = "MS Sans Serif";

/// Maps the three font names to the families this program ships its layouts for.
void installFontSubstitutes();

enum FontStyle : unsigned { Plain = 0, Bold = 1, Italic = 2, Underline = 4 };

struct FontSpec {
    const char* family;
    int pixelSize;  // character height in pixels
    unsigned style = Plain;
};

QFont makeFont(const FontSpec& spec);

/// The engine's texts are UTF-8; the screens show them as QStrings.
inline QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A text colour: an exact named colour, or a role of the running palette.
struct Ink {
    std::optional<QRgb> rgb;
    QPalette::ColorRole role = QPalette::WindowText;
};

namespace ink {
// Red for instructions, warnings and "nein", dark enough to keep 4.5:1 on the dialog grey
// (pure red reaches 3.5:1 there and 4:1 on white).
inline constexpr QRgb kRed = 0xCC0000;
inline constexpr QRgb kGreen = 0x008000;
inline constexpr QRgb kBlue = 0x0000FF;
inline constexpr QRgb kNavy = 0x000080;
inline constexpr QRgb kBlack = 0x000000;
inline constexpr QRgb kWhite = 0xFFFFFF;
inline const Ink windowText{};
inline const Ink red{kRed};
inline const Ink green{kGreen};
inline const Ink blue{kBlue};
inline const Ink navy{kNavy};
inline const Ink black{kBlack};
inline const Ink white{kWhite};
}  // namespace ink

/// Background colours of windows and labels, taken from the running palette.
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

/// A picture box: shows its JPEG picture at natural size from the top-left corner, clipped
/// to the box; an empty box when the picture cannot be decoded. Each picture comes rendered
/// at 1x and at 2x; the box draws the one for its screen's device pixel ratio, so the picture
/// stays sharp on scaled screens. A rendering is decoded when it is first needed, so that
/// start-up does not wait for screens that are still hidden.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent) : QWidget(parent) {}
    /// The picture, by the compiled-in resource path of its 1x rendering (NAME.jpg); the 2x
    /// rendering is NAME@2x.jpg beside it.
    void setPicture(const QString& resource);
    /// The rendering drawn at the box's device pixel ratio: the 1x one up to ratio 1, the 2x
    /// one (with device pixel ratio 2) above, scaled smoothly where the ratio is not 2. Either
    /// way its deviceIndependentSize() is the natural size. Null if it cannot be decoded.
    const QImage& picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
    mutable std::optional<QImage> renderings_[2];  // 1x, 2x
};

struct LabelSpec {
    QString name;
    QPoint pos;
    QString text;
    FontSpec font;
    Ink ink = ink::windowText;
    std::optional<QSize> size = std::nullopt;  // fixed size; labels otherwise fit their text
    std::optional<Surface> background = std::nullopt;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

struct ButtonSpec {
    QString name;
    QPoint pos;
    QSize size;
    QString text;  // "&" marks the mnemonic
    Qt::CursorShape cursor = Qt::CrossCursor;
};

struct PictureSpec {
    QString name;
    QPoint pos;
    QSize box;
    const char* resource;          // Qt resource path of the JPEG
    const char* description = "";  // what it shows, in a short German sentence, for screen readers
};

/// A push button whose mnemonic (Alt plus the letter after "&") clicks it at once.
class Button : public QPushButton {
    Q_OBJECT
public:
    Button(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

protected:
    bool event(QEvent* event) override;
};

Label* addLabel(QWidget& parent, const LabelSpec& spec);
Button* addButton(QWidget& parent, const ButtonSpec& spec);
PictureBox* addPicture(QWidget& parent, const PictureSpec& spec);

/// How a screen's window looks before its controls are added.
struct FrameSpec {
    // The main screen is a fixed-size window of its own (it stands in the task bar); tool
    // windows are fixed-size with a small caption; sizeable windows have the full caption bar.
    enum Kind { MainWindow, ToolWindow, Sizeable };
    Kind kind;
    QPoint position;  // top-left corner of the whole window on the desktop
    QSize size;       // client size for tool windows, outer size for sizeable windows
    Surface background;
    FontSpec defaultFont;
    QString caption;
};

/// Frame of a sizeable window: the outer size minus this gives the client size.
inline constexpr QSize kSizeableFrameExtra{8, 27};

/// The classic frame: what a window manager's frame is taken to be until one has been seen.
inline constexpr QMargins kClassicFrameMargins{4, 23, 4, 4};

/// Where a window's frame goes so that it lies inside `area`: where it is, if it fits; else
/// moved in as little as it takes, and, for a `resizable` window larger than the area, made
/// as small as the area. The top-left corner wins where the frame cannot fit, so that the
/// caption bar and the close box stay reachable.
QRect fitInto(const QRect& frame, const QRect& area, bool resizable);

/// A screen: one window with one instance for the life of the program. Closing it (its
/// own close box included) only hides it; every control keeps its state.
///
/// The screens open one over another: each open screen is transient for the screen it was
/// opened from, so that window managers keep it above that screen and out of the task bar,
/// and whatever brings a blocked screen forward brings the screen that takes input with it.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(const FrameSpec& frame);

    /// Shows the screen on top of the innermost open screen, transient for it, and blocks
    /// input to every other screen until it closes.
    int ShowModal();
    /// Ends ShowModal (or, for the main screen, the program) and hides the screen.
    void Close() { close(); }

    /// Sizes every label of the screen to its text; done when the screen opens and whenever
    /// a label's text changes on the open screen.
    void measureLabels();

    /// Showing moves the window into the available area of its screen first (keepOnScreen).
    void setVisible(bool visible) override;

    /// Whether the screen is open and no other screen is open over it. A click that arrives
    /// otherwise (a mnemonic's delayed click after the screen was covered, say) is ignored.
    bool takesInput() const;

    /// The screen this one was opened from, while it is open through ShowModal.
    Form* opener() const { return opener_; }

    /// The open screen that takes input: the innermost modal screen, else the main screen.
    static Form* innermost();

    /// A screen that another one blocks was reached all the same (the window manager gave it
    /// the keyboard, or it was clicked): the screen that takes input comes forward, with the
    /// screens under it, restored where they were minimised.
    void giveWayToInnermost();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    /// The window's native window, created on first use.
    QWindow* ensureWindow();
    /// Tells the window manager that a sizeable screen is a normal window, before it is
    /// first mapped.
    void typeForWindowManager();
    /// Moves the window into the available area of its screen where it would reach out of it.
    void keepOnScreen();
    /// The window's frame margins as the window manager draws them, or the best guess.
    QMargins frameMarginsOrGuess() const;
    /// Restores, raises and activates this screen and every screen under it.
    void bringForward();

    FrameSpec::Kind kind_;
    QPointer<Form> opener_;
    bool typed_ = false;
    bool handingOver_ = false;  // screens under this one gave way to it; it comes forward soon

public:
    template <typename T = QWidget>
    T* control(const QString& name) const {
        return findChild<T*>(name, Qt::FindDirectChildrenOnly);
    }
};

/// A button of a screen's table together with the handler its click runs.
template <typename F>
struct ButtonBinding {
    ButtonSpec spec;
    void (F::*handler)();
};

/// Adds the buttons of a table and connects each click to its handler on `form`.
template <typename F, std::size_t N>
void addButtons(F& form, const ButtonBinding<F> (&buttons)[N]) {
    for (const auto& binding : buttons) {
        QObject::connect(addButton(form, binding.spec), &QPushButton::clicked, &form,
                         [&form, handler = binding.handler] {
                             if (form.takesInput()) (form.*handler)();
                         });
    }
}

/// Draws the keyboard-focus frame over the whole of `widget`: 2 px in the palette's highlight
/// colour. Called from the widget's paint event.
void paintFocusFrame(QWidget& widget);

/// A frame in the palette's highlight colour around the control that has the keyboard focus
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

/// Adds every label of a table.
template <std::size_t N>
void addLabels(QWidget& parent, const LabelSpec (&labels)[N]) {
    for (const auto& spec : labels) addLabel(parent, spec);
}
