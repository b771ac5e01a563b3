#include "window_layer.h"

#include "jpeg_decoder.h"
#include "x11.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcutEvent>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <optional>
#include <vector>

void installFontSubstitutes() {
    // Liberation Sans has Arial's metrics, so texts measured for Arial keep their widths.
    // "MS Sans Serif" would otherwise fall back to a wider sans face on most Linux systems.
    QFont::insertSubstitutions(kArial, {"Liberation Sans", "Arimo"});
    QFont::insertSubstitutions(kMsSansSerif, {"Liberation Sans", "Arimo"});
    QFont::insertSubstitutions(kComicSans, {"Comic Neue", "Comic Relief"});
}

QFont makeFont(const FontSpec& spec) {
    QFont font{QString::fromLatin1(spec.family)};
    font.setPixelSize(spec.pixelSize);
    font.setBold(spec.style & Bold);
    font.setItalic(spec.style & Italic);
    font.setUnderline(spec.style & Underline);
    font.setStyleHint(QFont::SansSerif, QFont::NoFontMerging);
    return font;
}

QColor surfaceColor(Surface surface) {
    switch (surface) {
        case Surface::ButtonFace: return QApplication::palette().color(QPalette::Button);
        case Surface::HighlightText: return QApplication::palette().color(QPalette::HighlightedText);
        case Surface::Menu: return QApplication::palette("QMenu").color(QPalette::Window);
    }
    return QApplication::palette().color(QPalette::Window);
}

namespace {

void fillBackground(QWidget& widget, Surface surface) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, surfaceColor(surface));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QColor inkColor(const Ink& ink) {
    return ink.rgb ? QColor::fromRgb(*ink.rgb) : QApplication::palette().color(ink.role);
}

}  // namespace

void Label::measure() {
    if (fixed_ || (measuredText_ == text() && measuredFont_ == font())) return;
    if (font().italic()) {
        adjustSize();  // slanted glyphs reach past their advance; QLabel allows for that
    } else {
        // The advance of the shaped text, and a pixel for rounding, is what QLabel's own size
        // hint arrives at through a full text layout, which cost most of a page turn.
        const QFontMetricsF metrics(font());
        resize(qCeil(metrics.horizontalAdvance(text())) + 1, qCeil(metrics.height()));
    }
    measuredText_ = text();
    measuredFont_ = font();
}

void Label::setFixed(QSize size) {
    setFixedSize(size);
    fixed_ = true;
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new text posts a layout request to the screen; a new font does not.
    if (event->type() == QEvent::FontChange && window()->isVisible()) measure();
}

void PictureBox::setPicture(const QString& resource) {
    resource_ = resource;
    for (auto& rendering : renderings_) rendering.reset();
    update();
}

const QImage& PictureBox::picture() const {
    // A rendering that cannot be decoded gives way to the other one, scaled.
    const int preferred = devicePixelRatioF() > 1.0 ? 1 : 0;
    for (const int scale : {preferred, 1 - preferred}) {
        std::optional<QImage>& rendering = renderings_[scale];
        if (!rendering) {
            QString path = resource_;
            if (const qsizetype dot = path.lastIndexOf(QLatin1Char('.')); scale == 1 && dot >= 0)
                path.insert(dot, QLatin1String("@2x"));
            rendering = loadJpegResource(path);
            rendering->setDevicePixelRatio(scale + 1);
        }
        if (!rendering->isNull()) return *rendering;
    }
    return *renderings_[preferred];
}

void PictureBox::paintEvent(QPaintEvent*) {
    const QImage& shown = picture();
    if (shown.isNull()) return;
    QPainter painter(this);
    painter.setClipRect(rect());
    if (shown.devicePixelRatio() != devicePixelRatioF())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), shown);
}

Label* addLabel(QWidget& parent, const LabelSpec& spec) {
    auto* label = new Label(&parent);
    label->setObjectName(spec.name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(makeFont(spec.font));
    label->setAlignment(spec.alignment);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, inkColor(spec.ink));
    label->setPalette(palette);
    if (spec.background) fillBackground(*label, *spec.background);
    label->move(spec.pos);
    label->setText(spec.text);
    if (spec.size) label->setFixed(*spec.size);
    if (parent.window()->isVisible()) label->measure();
    return label;
}

bool Button::event(QEvent* event) {
    // Alt plus the mnemonic presses the button at once. Qt's own handling animates the press
    // and clicks a tenth of a second later, when the screen may have closed or opened again.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        setFocus(Qt::ShortcutFocusReason);
        click();
        return true;
    }
    return QPushButton::event(event);
}

Button* addButton(QWidget& parent, const ButtonSpec& spec) {
    auto* button = new Button(spec.text, &parent);
    button->setObjectName(spec.name);
    button->setGeometry(QRect(spec.pos, spec.size));
    button->setCursor(spec.cursor);
    return button;
}

PictureBox* addPicture(QWidget& parent, const PictureSpec& spec) {
    auto* box = new PictureBox(&parent);
    box->setObjectName(spec.name);
    box->setGeometry(QRect(spec.pos, spec.box));
    box->setPicture(QString::fromLatin1(spec.resource));
    box->setAccessibleName(QString::fromUtf8(spec.description));
    return box;
}

FocusRing::FocusRing(QWidget& window, std::function<QWidget*(QWidget* focus)> target)
    : QFocusFrame(&window), window_(window), target_(std::move(target)) {
    setObjectName("FocusRing");
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focus) {
    // The focus leaving for another window stays where it is, for when it comes back.
    if (focus && focus->window() != &window_) return;
    setWidget(focus ? target_(focus) : nullptr);
    if (widget()) raise();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = QFocusFrame::eventFilter(watched, event);
    // QFocusFrame tucks itself under its widget whenever that moves or shows; the ring
    // stays on top, over the neighbours it overlaps.
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
            if (widget() && isVisible()) raise();
            break;
        default: break;
    }
    return handled;
}

void paintFocusFrame(QWidget& widget) {
    constexpr int kWidth = 2;
    QPainter painter(&widget);
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), kWidth));
    constexpr qreal kInset = kWidth / 2.0;
    painter.drawRect(QRectF(widget.rect()).adjusted(kInset, kInset, -kInset, -kInset));
}

void FocusRing::paintEvent(QPaintEvent*) { paintFocusFrame(*this); }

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

namespace {

// Frame margins seen on screens of each kind, the guess for a screen not framed yet.
std::optional<QMargins> seenMargins[3];

// Qt's X11 window type override: the window manager is told "normal window" whatever Qt's
// own type makes of the window.
constexpr const char* kX11WindowTypeProperty = "_q_xcb_wm_window_type";
constexpr int kX11NormalWindow = 0x1;

}  // namespace

Form::Form(const FrameSpec& frame) : QDialog(nullptr), kind_(frame.kind) {
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    switch (frame.kind) {
        case FrameSpec::MainWindow:
            flags |= Qt::Window;
            setFixedSize(frame.size);
            break;
        case FrameSpec::ToolWindow:
            flags |= Qt::Tool;
            setFixedSize(frame.size);
            break;
        case FrameSpec::Sizeable:
            // A dialog to Qt, so that the window system learns which screen it stands over;
            // a normal window to the window manager (below), which gives it the full caption
            // bar and leaves it where it is put: some attach dialogs to their parent.
            flags |= Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
            resize(frame.size - kSizeableFrameExtra);
            break;
    }
    setWindowFlags(flags);
    if (frame.kind != FrameSpec::MainWindow) setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
    setWindowTitle(frame.caption);
    setFont(makeFont(frame.defaultFont));
    fillBackground(*this, frame.background);
    move(frame.position);
    watchClicksOnBlockedScreens();
}

QWindow* Form::ensureWindow() {
    if (!windowHandle()) create();
    typeForWindowManager();
    return windowHandle();
}

void Form::typeForWindowManager() {
    if (typed_ || kind_ != FrameSpec::Sizeable) return;
    typed_ = true;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // Qt writes the window type whenever the window's flags change, so they change twice
    // before the window is mapped.
    QWindow* window = windowHandle();
    window->setProperty(kX11WindowTypeProperty, kX11NormalWindow);
    const Qt::WindowFlags flags = window->flags();
    window->setFlags(flags | Qt::WindowContextHelpButtonHint);
    window->setFlags(flags);
}

Form* Form::innermost() {
    if (auto* modal = qobject_cast<Form*>(QApplication::activeModalWidget())) return modal;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(widget);
        if (form && form->kind_ == FrameSpec::MainWindow && form->isVisible()) return form;
    }
    return nullptr;
}

int Form::ShowModal() {
    // Only the innermost screen takes input, so it is the one whose handler opens this one.
    opener_ = innermost();
    keepOnScreen();  // before the native window exists, see setVisible
    QWindow* window = ensureWindow();
    window->setTransientParent(opener_ ? opener_->windowHandle() : nullptr);
    keepOutOfTaskBar(*window);
    const int result = exec();
    window->setTransientParent(nullptr);
    const QPointer<Form> opener = opener_;
    opener_ = nullptr;
    // Hand the keyboard back to the screen underneath, also without a window manager.
    if (opener && opener->isVisible()) opener->activateWindow();
    return result;
}

bool Form::takesInput() const {
    const QWidget* modal = QApplication::activeModalWidget();
    return isVisible() && (modal == nullptr || modal == this);
}

void Form::measureLabels() {
    for (Label* label : findChildren<Label*>()) label->measure();
}

bool Form::event(QEvent* event) {
    // Qt posts this to the screen when a label's text changes while the screen is open.
    if (event->type() == QEvent::LayoutRequest) measureLabels();
    // The window manager gave the keyboard to a screen that another one blocks: a click on
    // it, its task bar entry, or the screen over it was minimised.
    if (event->type() == QEvent::WindowActivate) giveWayToInnermost();
    return QDialog::event(event);
}

void Form::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const bool wasMinimised = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    const bool minimised = windowState() & Qt::WindowMinimized;
    if (minimised && !wasMinimised && this == innermost()) {
        // The screen that takes input was minimised: the program goes down as a whole, as far
        // as the window manager lets it, and comes back as a whole (giveWayToInnermost).
        for (Form* form = opener_; form; form = form->opener_)
            if (!(form->windowState() & Qt::WindowMinimized)) minimise(*form);
    } else if (wasMinimised && !minimised) {
        giveWayToInnermost();  // restored from the task bar, say
    }
}

void Form::giveWayToInnermost() {
    Form* top = innermost();
    if (!top || top == this || !isVisible() || QApplication::activeModalWidget() != top) return;
    // Once the event at hand has been dealt with, and once for the events of one click.
    if (top->handingOver_) return;
    top->handingOver_ = true;
    QTimer::singleShot(0, top, [top] {
        if (top->isVisible() && top == innermost()) top->bringForward();
        top->handingOver_ = false;
    });
}

void Form::bringForward() {
    std::vector<Form*> chain;
    for (Form* form = this; form; form = form->opener_) chain.push_back(form);
    // The main screen first, so that each screen ends up over the one it was opened from.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Form* form = *it;
        if (form->windowState() & Qt::WindowMinimized) restoreMinimised(*form);
        form->raise();
    }
    activateWindow();
    // A window manager may refuse the activation (kwin, when the screen that was given the
    // keyboard is blocked by this one).
    if (!(windowState() & Qt::WindowMinimized) && windowHandle()->isExposed()) takeKeyboardFromSibling(*this);
}

QMargins Form::frameMarginsOrGuess() const {
    const QWindow* window = windowHandle();
    const QMargins margins = window ? window->frameMargins() : QMargins();
    if (!margins.isNull()) return margins;
    if (const auto& seen = seenMargins[kind_]) return *seen;
    for (const auto& seen : seenMargins)
        if (seen) return *seen;
    return kClassicFrameMargins;
}

void Form::keepOnScreen() {
    const QMargins margins = frameMarginsOrGuess();
    // pos() is the frame's top-left corner, also before the window has been framed.
    const QRect frame(pos(), size().grownBy(margins));
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen) screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect fitted = fitInto(frame, screen->availableGeometry(), kind_ == FrameSpec::Sizeable);
    if (fitted.size() != frame.size()) resize(fitted.size().shrunkBy(margins));
    if (fitted.topLeft() != frame.topLeft()) move(fitted.topLeft());
}

void Form::setVisible(bool visible) {
    // Before the window shows, and the first time before Qt creates its native window (see
    // ShowModal): until the window manager has framed a new window, Qt places a move of the
    // created window by its client area, not by its frame.
    if (visible && !isVisible()) keepOnScreen();
    QDialog::setVisible(visible);
}

void Form::showEvent(QShowEvent* event) {
    typeForWindowManager();  // shown without ShowModal, as the gallery does
    measureLabels();
    QDialog::showEvent(event);
    // A screen that opens takes the keyboard, whatever the window manager decides.
    activateWindow();
}

void Form::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // The frame the window manager draws, the guess for screens of this kind not yet framed.
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (!margins.isNull()) seenMargins[kind_] = margins;
}
