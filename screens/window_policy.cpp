#include "window_policy.h"

#include "form.h"
#include "x11.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <vector>

namespace window_policy {

namespace {

// The front screen that has had the keyboard since it opened.
QPointer<Form> keyboardHolder;

bool isMinimised(const Form& screen) { return screen.windowState() & Qt::WindowMinimized; }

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

// Restores, raises and activates the front screen and every screen under it.
void bringForward(Form& front) {
    // The main screen first, so that each screen ends up over the one it was opened from.
    for (Form* form : chainUnder(front)) {
        setMinimised(*form, false);
        form->raise();
    }
    front.activateWindow();
    // A window manager may refuse the activation (kwin, when the screen that was given the
    // keyboard is blocked by this one).
    if (!isMinimised(front) && front.windowHandle()->isExposed()) takeKeyboardFromSibling(front);
}

// The front screen comes forward once the event at hand has been dealt with, and once for
// all the events of one click.
void bringForwardSoon(Form& front) {
    static QPointer<Form> pending;
    if (pending == &front) return;
    pending = &front;
    QTimer::singleShot(0, &front, [&front] {
        pending = nullptr;
        if (front.isVisible() && &front == Form::innermost()) bringForward(front);
    });
}

}  // namespace

void prepare(Form& screen) {
    if (screen.kind() == FrameSpec::Sizeable) typeAsNormalWindow(*screen.windowHandle());
}

void openOver(Form& screen, Form* opener) {
    if (keyboardHolder == &screen) keyboardHolder = nullptr;
    QWindow* window = screen.windowHandle();
    window->setTransientParent(opener ? opener->windowHandle() : nullptr);
    keepOutOfTaskBar(*window);
}

void closed(Form& screen, Form* opener) {
    if (QWindow* window = screen.windowHandle()) window->setTransientParent(nullptr);
    // Hand the keyboard back to the screen underneath, also without a window manager.
    if (opener && opener->isVisible()) opener->activateWindow();
}

void shown(Form& screen) {
    // A screen that opens takes the keyboard, whatever the window manager decides.
    screen.activateWindow();
}

void activated(Form& screen) {
    if (&screen == Form::innermost()) {
        keyboardHolder = &screen;
        sendWaitingKeys();
    } else
        blockedScreenReached(screen);
}

void minimisedOrRestored(Form& screen, bool minimised) {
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

void blockedScreenReached(Form& screen) {
    Form* front = Form::innermost();
    if (!front || front == &screen || !screen.isVisible() || QApplication::activeModalWidget() != front)
        return;
    bringForwardSoon(*front);
}

bool keyOnBlockedScreen(Form& screen, bool press) {
    Form* front = Form::innermost();
    if (press) blockedScreenReached(screen);
    if (!front) return false;
    const bool hidden = isMinimised(*front) || !front->windowHandle()->isExposed();
    return !(front == keyboardHolder && hidden);
}

}  // namespace window_policy
