#include "desktop_policy.h"

#include "drawn_title_bar.h"
#include "form.h"
#include "input_route.h"
#include "x11_hints.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <vector>

using namespace kit;

namespace {

bool isMinimised(const Form& screen) { return screen.windowState() & Qt::WindowMinimized; }

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// Asks the window system to give the screen the keyboard. On Wayland the compositor gives a
// screen that opens, and the screen under one that closes, the keyboard itself, and Qt 6.4's
// request for it (xdg-activation, with a token asked for by the window that has the keyboard)
// ends the program where that window has no native window at that moment (seen under sway as
// screens closed and opened 0 ms apart): there only a screen the person has reached is
// brought forward, and only while the window with the keyboard has its native window.
void activate(Form& screen, bool reached) {
    if (onWayland()) {
        const QWindow* focus = QGuiApplication::focusWindow();
        if (!reached || (focus && !focus->handle())) return;
    }
    screen.activateWindow();
}

void setMinimised(Form& screen, bool minimised) {
    screen.setWindowState(minimised ? screen.windowState() | Qt::WindowMinimized
                                    : screen.windowState() & ~Qt::WindowMinimized);
}

// The screen and every screen under it, the main screen first.
std::vector<Form*> chainUnder(Form& screen) {
    std::vector<Form*> chain;
    for (Form* form = &screen; form; form = form->opener()) chain.insert(chain.begin(), form);
    return chain;
}

}  // namespace

DesktopPolicy::DesktopPolicy()
    : input_(routeInput({
          .blockedScreenReached = [this](Form& screen) { blockedScreenReached(screen); },
          .keyOnBlockedScreen = [this](Form& screen,
                                       bool press) { return keyOnBlockedScreen(screen, press); },
      })) {
    watchX11Keys(*this, [this](Form& screen) { blockedScreenReached(screen); });
}

DesktopPolicy::~DesktopPolicy() = default;

bool DesktopPolicy::inputPending() const { return input_ && input_->inputPending(); }

void DesktopPolicy::bringForward(Form& front) {
    // The main screen first, so that each screen ends up over the one it was opened from.
    for (Form* form : chainUnder(front)) {
        setMinimised(*form, false);
        form->raise();
    }
    activate(front, true);
    // A window manager may refuse the activation (kwin, when the screen that was given the
    // keyboard is blocked by this one).
    if (!isMinimised(front) && front.windowHandle()->isExposed()) takeKeyboardFromSibling(front);
}

void DesktopPolicy::bringForwardSoon(Form& front) {
    if (comingForward_ == &front) return;
    comingForward_ = &front;
    QTimer::singleShot(0, &front, [this, &front] {
        comingForward_ = nullptr;
        if (front.isVisible() && &front == Form::innermost()) bringForward(front);
    });
}

void DesktopPolicy::prepare(Form& screen) {
    if (screen.kind() == FrameSpec::Sizeable) typeAsNormalWindow(*screen.windowHandle());
    // Qt's own title bars (drawn_title_bar.h) give every window minimise and maximise buttons:
    // a tool window opened over screens of which one has such a bar draws its caption bar
    // itself instead, with a close box only, as window managers frame it elsewhere.
    if (screen.kind() != FrameSpec::ToolWindow || !onWayland()) return;
    for (Form* under = screen.opener(); under; under = under->opener())
        if (qtDrawsTitleBar(*under)) {
            screen.drawOwnCaptionBar();
            return;
        }
}

void DesktopPolicy::openOver(Form& screen, Form* opener) {
    if (keyboardHolder_ == &screen) keyboardHolder_ = nullptr;
    QWindow* window = screen.windowHandle();
    window->setTransientParent(opener ? opener->windowHandle() : nullptr);
    keepOutOfTaskBar(*window);
}

void DesktopPolicy::closing(Form& screen, Form* opener) {
    if (opener && opener->isVisible()) handOnKeyboard(screen, *opener);
}

void DesktopPolicy::closed(Form& screen, Form* opener) {
    if (QWindow* window = screen.windowHandle()) window->setTransientParent(nullptr);
    // Hand the keyboard back to the screen underneath, also without a window manager.
    if (opener && opener->isVisible()) activate(*opener, false);
}

void DesktopPolicy::shown(Form& screen) {
    // A screen that opens takes the keyboard, whatever the window manager decides.
    activate(screen, false);
    if (onWayland()) fitTitleToDrawnBar(screen);
}

void DesktopPolicy::activated(Form& screen) {
    if (&screen == Form::innermost()) {
        // The input route makes the front screen the active one in Qt's eyes before the
        // window system may have shown it; only a screen on show, or one the window system
        // gave the keyboard, has had it.
        if (screen.windowHandle()->isExposed() || QGuiApplication::focusWindow() == screen.windowHandle())
            keyboardHolder_ = &screen;
        if (input_) input_->frontHasKeyboard();
    } else
        blockedScreenReached(screen);
}

void DesktopPolicy::minimisedOrRestored(Form& screen, bool minimised) {
    if (!minimised) {
        blockedScreenReached(screen);  // restored from the task bar, say
        return;
    }
    if (&screen != Form::innermost()) return;
    // The front screen was minimised: the program goes down as a whole, where the window
    // manager takes every screen under it down too, and else stays up as a whole.
    std::vector<Form*> under = chainUnder(screen);
    under.pop_back();
    bool all = true;
    for (Form* form : under) all = all && (isMinimised(*form) || windowManagerMinimises(*form));
    if (!all) {
        bringForwardSoon(screen);
        return;
    }
    for (Form* form : under) setMinimised(*form, true);
}

void DesktopPolicy::blockedScreenReached(Form& screen) {
    Form* front = Form::innermost();
    if (!front || front == &screen || !screen.isVisible() || QApplication::activeModalWidget() != front)
        return;
    bringForwardSoon(*front);
}

bool DesktopPolicy::keyOnBlockedScreen(Form& screen, bool press) {
    Form* front = Form::innermost();
    if (press) blockedScreenReached(screen);
    if (!front) return false;
    // On Wayland Qt counts a window as not exposed whenever the compositor has sent it no frame
    // callback for a while (on a busy machine, say), shown as it is: there only a minimised
    // screen is hidden.
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const bool hidden = isMinimised(*front) || (!wayland && !front->windowHandle()->isExposed());
    return !(front == keyboardHolder_ && hidden);
}

// On X11 a window manager does not always put a window that is shown again where it stood
// (icewm moves it down by its caption's height each time): a new window each time opens where
// the screen stood the first time. Elsewhere the window is kept.
bool DesktopPolicy::newWindowEachOpening() const {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void DesktopPolicy::frameSeen(FrameSpec::Kind kind, QMargins margins) { seenFrames_[kind] = margins; }

std::optional<QMargins> DesktopPolicy::seenFrame(std::optional<FrameSpec::Kind> kind) const {
    if (kind) return seenFrames_[*kind];
    for (const auto& seen : seenFrames_)
        if (seen) return seen;
    return std::nullopt;
}
