#include "x11_hints.h"

#include "xcb_support.h"

#include "form.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <QWidget>
#include <QWindow>

#include <algorithm>

using kit::Form;

// Qt's X11 window type override: the window manager is told "normal window" whatever Qt's own
// type makes of the window. Needed for mutter as GNOME sets it up: it attaches a dialog to its
// parent, centred on it and with no maximise (the questionnaire stood at 99,37 instead of
// 34,26). A Qt::Window instead of a dialog would do without it, but Qt marks only dialogs and
// tool windows as transient for their parent. Qt writes the window type whenever the window's
// flags change, so they change twice.
// The property is internal to Qt's xcb platform plugin, not public API, and may go with any Qt
// release. Tried with Qt 6.4.2 (Debian 12) and Qt 6.8.2 (Debian 13): both read it and put
// _NET_WM_WINDOW_TYPE_NORMAL first, before the dialog type; the real-window test checks the
// questionnaire's window type and place under mutter, openbox and icewm on each
// (tests/screens/window_manager_test.sh).
void typeAsNormalWindow(QWindow& window) {
    if (!x11Connection()) return;
    window.setProperty("_q_xcb_wm_window_type", 0x1);
    const Qt::WindowFlags flags = window.flags();
    window.setFlags(flags | Qt::WindowContextHelpButtonHint);
    window.setFlags(flags);
}

// A screen shown over another stays out of task bars and pagers. mutter and xfwm4 leave
// transient windows out themselves; openbox, icewm and kwin list them unless the window says
// otherwise, and Qt has no flag for it. Qt adds its own states to what the property holds
// when it shows the window.
void keepOutOfTaskBar(QWindow& window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return;
    const xcb_atom_t states[] = {x11Atom("_NET_WM_STATE_SKIP_TASKBAR"), x11Atom("_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        x11Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
}

// Where the window manager lists what it lets the person do with a window, minimising must be
// among it (icewm leaves out windows without a minimise button, and refuses to minimise them).
bool windowManagerMinimises(QWidget& screen) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return true;
    const XcbReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(screen.winId()),
                                                x11Atom("_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, 0, 64),
                               nullptr));
    if (!property || property->format != 32) return true;
    const auto* actions = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
    const int count = xcb_get_property_value_length(property.get()) / 4;
    return std::find(actions, actions + count, x11Atom("_NET_WM_ACTION_MINIMIZE")) != actions + count;
}

namespace {

// Moves the keyboard to `to` where the window that has it now passes `holder`. Where the
// keyboard is on a window of the program, the program may move it to another of its windows
// itself (ICCCM 4.1.7).
template <typename Holder>
void moveKeyboard(QWidget& to, Holder holder) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return;
    const XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!focus || !holder(focus->focus)) return;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(to.winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection);
}

}  // namespace

// Needed for kwin, which refuses to activate the screen in front after a click on a blocked
// one: without this, the overview came forward but the keyboard stayed on the blocked main
// screen.
void takeKeyboardFromSibling(QWidget& screen) {
    moveKeyboard(screen, [&screen](xcb_window_t focused) {
        return focused != screen.internalWinId() && openScreen(focused);
    });
}

// A window with the keyboard that goes away leaves it to the window server and the window
// manager, which hand it on a moment later: keys typed in between reach no window of the
// program (the root or the window under the pointer, kwin; a window of the window manager's,
// icewm) and are lost. Where the screen that closes has the keyboard, it is handed on first;
// the window server carries out the two requests in order.
void handOnKeyboard(QWidget& closing, QWidget& to) {
    if (!closing.internalWinId()) return;
    moveKeyboard(to, [&closing](xcb_window_t focused) { return focused == closing.internalWinId(); });
}

namespace {

// Whether the window is one the program created (the X server gives each client its own
// range of ids).
bool ownWindow(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return setup && (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

class X11KeyWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    X11KeyWatch(QObject& owner, xcb_connection_t* connection, std::function<void(Form&)> reached)
        : QObject(&owner), connection_(connection), reached_(std::move(reached)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~X11KeyWatch() override {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_key_press_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7F;
        if (kind == XCB_FOCUS_OUT) {
            keyboardLeft(*static_cast<const xcb_focus_out_event_t*>(message));
            return false;
        }
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
        Form* screen = openScreen(event->event);
        Form* front = Form::innermost();
        if (!screen) {
            // A key typed while a screen that has gone had the keyboard: one that closed before
            // the hand-over reached the X server, or one closed before the window manager showed
            // it, which then gave it the keyboard all the same (openbox). Qt drops keys for a
            // window it has destroyed; the key goes to the front screen's window instead, where
            // the input route takes it in turn.
            if (front && front->internalWinId() && ownWindow(connection_, event->event))
                event->event = static_cast<xcb_window_t>(front->internalWinId());
            return false;
        }
        if (!front || screen == front || !front->isMinimized()) return false;
        if (kind == XCB_KEY_PRESS) reached_(*screen);
        return true;
    }

private:
    // A window the window manager manages (it has WM_STATE): one the person may just have
    // clicked, which keeps the keyboard.
    bool managedWindow(xcb_window_t window) const {
        if (window == XCB_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT) return false;
        const XcbReply<xcb_get_property_reply_t> state(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, x11Atom("WM_STATE"), XCB_ATOM_ANY, 0, 0),
            nullptr));
        return state && state->type != XCB_ATOM_NONE;
    }

    // The keyboard left a screen that has closed for a window of another program: the window
    // manager gave the keyboard to a screen that opened and closed a moment later, and when
    // it went, the keyboard went to the window manager (mutter) or the root. The window
    // manager hands it to the screen in front after a while; keys typed meanwhile would be
    // lost, so the front screen takes it back at once, unless another program's window has
    // it by then.
    void keyboardLeft(const xcb_focus_out_event_t& event) {
        if (event.mode != XCB_NOTIFY_MODE_NORMAL || openScreen(event.event) ||
            !ownWindow(connection_, event.event))
            return;
        Form* front = Form::innermost();
        if (!front || !front->internalWinId() || front->isMinimized() || !front->windowHandle()->isExposed())
            return;
        moveKeyboard(
            *front, [this](xcb_window_t focused) { return !openScreen(focused) && !managedWindow(focused); });
    }

    xcb_connection_t* connection_;
    std::function<void(Form&)> reached_;
};

}  // namespace

// The minimised front screen: needed for Qt 6.8 (Debian 13), which gives a key sent to the
// blocked main screen to the minimised questionnaire; Qt 6.4 gives it to the main screen,
// where the input route sees it.
void watchX11Keys(QObject& owner, std::function<void(Form& screen)> reached) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return;
    new X11KeyWatch(owner, connection, std::move(reached));
}
