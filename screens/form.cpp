#include "form.h"

#include "layout.h"
#include "placement.h"
#include "x11.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <optional>
#include <vector>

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
