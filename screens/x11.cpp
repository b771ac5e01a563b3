#include "x11.h"

#include "window_layer.h"
#include "window_policy.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#ifdef KALVORIN_X11

#include <QAbstractNativeEventFilter>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <deque>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <cstdio>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The open screen whose native window this is, or null.
Form* openScreen(xcb_window_t window) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(widget);
        if (form && form->isVisible() && form->internalWinId() == window) return form;
    }
    return nullptr;
}

// A click or a key on a blocked screen reaches the program even where the window manager
// gives the keyboard to no screen (kwin: without this, a click on the blocked main screen left
// the overview behind it), or Qt keeps its activation to itself (the screen over it was
// minimised): Qt itself drops such input. Qt reads the mouse through the X input extension
// where the server has it.
//
// Keys reach the screen they were meant for, in the order they were typed. The X server sends
// a key to the window that had the keyboard when it was typed, and Qt reads a whole batch of
// keys before it delivers the first; by the time it delivers one, a key before it may have
// opened or closed a screen, and Qt drops keys for a screen that another one blocks, or that
// has closed. So a key goes on to Qt only when every key before it has been delivered. One
// that comes while another is under way waits, and is then sent through the X server to the
// screen that takes input, once that screen has the keyboard, one key at a time.
class InputRouter : public QObject, public QAbstractNativeEventFilter {
public:
    explicit InputRouter(QObject* parent, xcb_connection_t* connection)
        : QObject(parent), connection_(connection) {
        const char name[] = "XInputExtension";
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr);
        if (reply && reply->present) inputExtension_ = reply->major_opcode;
        std::free(reply);
        // A key that Qt drops without a word (its window gone, or taken by an input method
        // for good) holds up the keys after it no longer than this.
        lostKey_.setSingleShot(true);
        lostKey_.setInterval(1000);
        connect(&lostKey_, &QTimer::timeout, this, [this] {
            underway_.reset();
            sendNext();
        });
        qApp->installEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        std::optional<xcb_window_t> window;
        const uint8_t kind = event->response_type & kEventType;
        if (kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE) {
            return filterKey(*reinterpret_cast<const xcb_key_press_event_t*>(event));
        } else if (kind == XCB_BUTTON_PRESS) {
            window = reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
        } else if (kind == XCB_GE_GENERIC && inputExtension_ &&
                   reinterpret_cast<const xcb_ge_generic_event_t*>(event)->extension == *inputExtension_) {
            // An input extension 2 device event: its type at byte 8, its event window at 24.
            const auto* bytes = static_cast<const unsigned char*>(message);
            uint16_t eventType;
            std::memcpy(&eventType, bytes + 8, sizeof eventType);
            if (eventType == kInputButtonPress) {
                xcb_window_t target;
                std::memcpy(&target, bytes + 24, sizeof target);
                window = target;
            }
        }
        if (window)
            if (Form* form = openScreen(*window)) window_policy::blockedScreenReached(*form);
        return false;
    }

    // Sends the next waiting key to the screen that takes input, where it has the keyboard in
    // Qt's eyes and no key is under way.
    void sendNext() {
        Form* front = Form::innermost();
        if (underway_ || waiting_.empty() || !front ||
            QGuiApplication::focusWindow() != front->windowHandle())
            return;
        xcb_key_press_event_t key = waiting_.front();
        waiting_.pop_front();
        key.event = static_cast<xcb_window_t>(front->winId());
        key.child = XCB_WINDOW_NONE;
        setUnderway(key, /*sent=*/true);
        xcb_send_event(connection_, false, key.event, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&key));
        xcb_flush(connection_);
    }

protected:
    // Qt delivers the key under way: the next one may follow once it has done what it does.
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!underway_ || sentAndNotBack_ ||
            (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Where a screen reader listens, Qt's accessibility bridge holds each key back until
        // the screen reader has seen it, and then delivers a copy without the X time.
        const bool sameTime =
            key->timestamp() == underway_->time || (!event->spontaneous() && key->timestamp() == 0);
        if (key->nativeScanCode() == underway_->detail && sameTime &&
            isPress(*underway_) == (type != QEvent::KeyRelease)) {
            underway_.reset();
            lostKey_.stop();
            QTimer::singleShot(0, this, [this] { sendNext(); });
        }
        return false;
    }

private:
    static bool isPress(const xcb_key_press_event_t& key) {
        return (key.response_type & kEventType) == XCB_KEY_PRESS;
    }

    static bool sameKey(const xcb_key_press_event_t& a, const xcb_key_press_event_t& b) {
        return isPress(a) == isPress(b) && a.detail == b.detail && a.time == b.time && a.event == b.event;
    }

    // The key goes on to Qt (`sent`: through the X server); the next waits until it is delivered.
    void setUnderway(const xcb_key_press_event_t& key, bool sent) {
        underway_ = key;
        sentAndNotBack_ = sent;
        lostKey_.start();
    }

    // Returns whether the key is kept from Qt.
    bool filterKey(const xcb_key_press_event_t& key) {
        if (underway_ && sentAndNotBack_ && (key.response_type & kSentEvent) && sameKey(key, *underway_)) {
            sentAndNotBack_ = false;  // ours, back for Qt to deliver
            return false;
        }
        if (underway_ || !waiting_.empty()) {
            waiting_.push_back(key);
            return true;
        }
        Form* screen = openScreen(key.event);
        Form* front = Form::innermost();
        if (screen && front) {
            if (screen != front && !screen->takesInput() &&
                !window_policy::keyOnBlockedScreen(*screen, isPress(key)))
                return true;
            // Qt gives a key to the window that has the keyboard in its eyes, else to the one
            // the X server sent it to; until that is the front screen, the key waits for it.
            const QWindow* target =
                QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : screen->windowHandle();
            if (target != front->windowHandle() && !QApplication::activePopupWidget()) {
                waiting_.push_back(key);
                sendNext();
                return true;
            }
        }
        setUnderway(key, /*sent=*/false);
        return false;
    }

    static constexpr uint16_t kInputButtonPress = 4;  // XI_ButtonPress
    static constexpr uint8_t kSentEvent = 0x80;       // the event came through SendEvent
    static constexpr uint8_t kEventType = 0x7F;       // the event's type, without that bit
    xcb_connection_t* connection_;
    std::optional<uint8_t> inputExtension_;
    std::deque<xcb_key_press_event_t> waiting_;
    std::optional<xcb_key_press_event_t> underway_;  // passed on to Qt, not delivered yet
    bool sentAndNotBack_ = false;                    // ... and still on its way through the X server
    QTimer lostKey_;
};

QPointer<InputRouter> inputRouter;

xcb_atom_t internAtom(xcb_connection_t* connection, const std::string& name, bool onlyIfExists = false) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, onlyIfExists, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

void routeInput() {
    if (inputRouter || !x11Connection()) return;
    inputRouter = new InputRouter(QCoreApplication::instance(), x11Connection());
    QCoreApplication::instance()->installNativeEventFilter(inputRouter);
}

void sendWaitingKeys() {
    if (inputRouter) inputRouter->sendNext();
}

// Qt's X11 window type override: the window manager is told "normal window" whatever Qt's own
// type makes of the window. Needed for mutter as GNOME sets it up: it attaches a dialog to its
// parent, centred on it and with no maximise (the questionnaire stood at 99,37 instead of
// 34,26). A Qt::Window instead of a dialog would do without it, but Qt marks only dialogs and
// tool windows as transient for their parent. Qt writes the window type whenever the window's
// flags change, so they change twice.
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
    const xcb_atom_t states[] = {internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        internAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
}

// Where the window manager lists what it lets the person do with a window, minimising must be
// among it (icewm leaves out windows without a minimise button, and refuses to minimise them).
bool windowManagerMinimises(QWidget& screen) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return true;
    const xcb_atom_t minimise = internAtom(connection, "_NET_WM_ACTION_MINIMIZE");
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(screen.winId()),
                         internAtom(connection, "_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, 0, 64),
        nullptr);
    bool allowed = true;
    if (property && property->format == 32) {
        const auto* actions = static_cast<const xcb_atom_t*>(xcb_get_property_value(property));
        const int count = xcb_get_property_value_length(property) / 4;
        allowed = std::find(actions, actions + count, minimise) != actions + count;
    }
    std::free(property);
    return allowed;
}

void takeKeyboardFromSibling(QWidget& screen) {
    // Where the keyboard is on a window of the program, the program may move it to another of
    // its windows itself (ICCCM 4.1.7). Needed for kwin, which refuses to activate the screen
    // in front after a click on a blocked one: without this, the overview came forward but the
    // keyboard stayed on the blocked main screen.
    xcb_connection_t* connection = x11Connection();
    if (!connection) return;
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focused = focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
    std::free(focus);
    if (focused != screen.internalWinId() && openScreen(focused)) {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(screen.winId()),
                            XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

// The address of a session bus that an earlier auto-launch started for this X display, as
// dbus-launch publishes it: the owner of a per-user, per-machine selection carries it.
QByteArray autolaunchedBusAddress() {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return {};
    std::string machineId;
    for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        std::ifstream in(file);
        if (in >> machineId) break;
    }
    const passwd* user = getpwuid(getuid());
    if (machineId.empty() || !user) return {};
    const std::string selection =
        "_DBUS_SESSION_BUS_SELECTION_" + std::string(user->pw_name) + "_" + machineId;
    const xcb_atom_t selectionAtom = internAtom(connection, selection, /*onlyIfExists=*/true);
    const xcb_atom_t addressAtom = internAtom(connection, "_DBUS_SESSION_BUS_ADDRESS", /*onlyIfExists=*/true);
    if (selectionAtom == XCB_ATOM_NONE || addressAtom == XCB_ATOM_NONE) return {};
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selectionAtom), nullptr);
    const xcb_window_t window = owner ? owner->owner : xcb_window_t{XCB_WINDOW_NONE};
    std::free(owner);
    if (window == XCB_WINDOW_NONE) return {};
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, addressAtom, XCB_ATOM_STRING, 0, 1024), nullptr);
    QByteArray address;
    if (property && property->format == 8)
        address = QByteArray(static_cast<const char*>(xcb_get_property_value(property)),
                             xcb_get_property_value_length(property));
    std::free(property);
    return address;
}

std::optional<QByteArray> x11DisplayRefusal() {
    // libxcb writes the X server's reason for a refusal to stderr itself: not in the middle of
    // the one line the program prints about it.
    std::fflush(stderr);
    const int stderrCopy = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    // Asked for the screen number, libxcb also checks that the X server has that screen.
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (stderrCopy >= 0) {
        dup2(stderrCopy, STDERR_FILENO);
        close(stderrCopy);
    }
    if (null >= 0) close(null);
    switch (error) {
        case 0: return std::nullopt;
        case XCB_CONN_CLOSED_PARSE_ERR: return "not a display name";
        case XCB_CONN_CLOSED_INVALID_SCREEN: return "no such screen";
        case XCB_CONN_CLOSED_MEM_INSUFFICIENT: return "out of memory";
        default: return "the X server refused or did not answer";
    }
}

#else

std::optional<QByteArray> x11DisplayRefusal() { return std::nullopt; }
void routeInput() {}
void sendWaitingKeys() {}
void typeAsNormalWindow(QWindow&) {}
void keepOutOfTaskBar(QWindow&) {}
bool windowManagerMinimises(QWidget&) { return true; }
void takeKeyboardFromSibling(QWidget&) {}
QByteArray autolaunchedBusAddress() { return {}; }

#endif
