#include "x11.h"

#include "window_layer.h"
#include "window_policy.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#ifdef KALVORIN_X11

#include <QAbstractNativeEventFilter>
#include <QPointer>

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
// gives the keyboard to no screen (kwin), or Qt keeps its activation to itself (the screen
// over it was minimised): Qt itself drops such input. Qt reads the mouse through the X input
// extension where the server has it.
class BlockedInput : public QObject, public QAbstractNativeEventFilter {
public:
    explicit BlockedInput(QObject* parent, xcb_connection_t* connection)
        : QObject(parent), connection_(connection) {
        const char name[] = "XInputExtension";
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr);
        if (reply && reply->present) inputExtension_ = reply->major_opcode;
        std::free(reply);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        std::optional<xcb_window_t> window;
        const uint8_t kind = event->response_type & 0x7F;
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

    // Sends the held keys on to the front screen, where it has the keyboard in Qt's eyes.
    void sendHeld() {
        Form* front = Form::innermost();
        if (held_.empty() || !front || QGuiApplication::focusWindow() != front->windowHandle()) return;
        for (xcb_key_press_event_t key : held_) {
            key.event = static_cast<xcb_window_t>(front->winId());
            key.child = XCB_WINDOW_NONE;
            xcb_send_event(connection_, false, key.event, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&key));
            ++sent_;
        }
        held_.clear();
        xcb_flush(connection_);
    }

private:
    // Returns whether the key is kept from Qt.
    bool filterKey(const xcb_key_press_event_t& key) {
        if (key.response_type & kSentEvent) {
            if (sent_ > 0) --sent_;  // one of ours, back for Qt to deliver
            return false;
        }
        // Keys after held ones wait their turn.
        if (!held_.empty() || sent_ > 0) {
            held_.push_back(key);
            sendHeld();
            return true;
        }
        Form* screen = openScreen(key.event);
        Form* front = Form::innermost();
        if (!screen || !front || screen == front || screen->takesInput()) return false;
        const bool press = (key.response_type & 0x7F) == XCB_KEY_PRESS;
        if (window_policy::keyOnBlockedScreen(*screen, press)) {
            held_.push_back(key);
            sendHeld();
        }
        return true;
    }

    static constexpr uint16_t kInputButtonPress = 4;  // XI_ButtonPress
    static constexpr uint8_t kSentEvent = 0x80;       // the event came through SendEvent
    xcb_connection_t* connection_;
    std::optional<uint8_t> inputExtension_;
    std::deque<xcb_key_press_event_t> held_;
    int sent_ = 0;  // held keys sent on and not back yet
};

QPointer<BlockedInput> blockedInput;

xcb_atom_t internAtom(xcb_connection_t* connection, const std::string& name, bool onlyIfExists = false) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, onlyIfExists, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

void watchClicksOnBlockedScreens() {
    if (blockedInput || !x11Connection()) return;
    blockedInput = new BlockedInput(QCoreApplication::instance(), x11Connection());
    QCoreApplication::instance()->installNativeEventFilter(blockedInput);
}

void sendHeldKeys() {
    if (blockedInput) blockedInput->sendHeld();
}

// Qt's X11 window type override: the window manager is told "normal window" whatever Qt's own
// type makes of the window (a dialog, which mutter attaches to its parent). Qt writes the
// window type whenever the window's flags change, so they change twice.
void typeAsNormalWindow(QWindow& window) {
    if (!x11Connection()) return;
    window.setProperty("_q_xcb_wm_window_type", 0x1);
    const Qt::WindowFlags flags = window.flags();
    window.setFlags(flags | Qt::WindowContextHelpButtonHint);
    window.setFlags(flags);
}

// A screen shown over another stays out of task bars and pagers: not every window manager
// leaves transient windows out, and Qt has no flag for it. Qt adds its own states to what the
// property holds when it shows the window.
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

// Un-minimises a screen that the window manager minimised. Qt's own record of the window
// state does not always know of that yet, so the window is mapped again, which asks the window
// manager to restore it (ICCCM 4.1.4) and does nothing to a window that is shown.
void restoreMinimised(QWidget& screen) {
    if (xcb_connection_t* connection = x11Connection()) {
        xcb_map_window(connection, static_cast<xcb_window_t>(screen.winId()));
        xcb_flush(connection);
        return;
    }
    screen.setWindowState(screen.windowState() & ~Qt::WindowMinimized);
}

// Asks the window manager to minimise a screen (ICCCM 4.1.4 on X11), leaving Qt's record of
// the window state to what the window manager then does.
void minimise(QWidget& screen) {
    if (xcb_connection_t* connection = x11Connection()) {
        constexpr uint32_t kIconicState = 3;
        const xcb_atom_t changeState = internAtom(connection, "WM_CHANGE_STATE");
        if (changeState == XCB_ATOM_NONE) return;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = static_cast<xcb_window_t>(screen.winId());
        message.type = changeState;
        message.data.data32[0] = kIconicState;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        return;
    }
    screen.setWindowState(screen.windowState() | Qt::WindowMinimized);
}

void takeKeyboardFromSibling(QWidget& screen) {
    // Where the keyboard is on a window of the program, the program may move it to another of
    // its windows itself (ICCCM 4.1.7).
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
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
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
void watchClicksOnBlockedScreens() {}
void sendHeldKeys() {}
void typeAsNormalWindow(QWindow&) {}
void keepOutOfTaskBar(QWindow&) {}
bool windowManagerMinimises(QWidget&) { return true; }
void minimise(QWidget& screen) { screen.setWindowState(screen.windowState() | Qt::WindowMinimized); }
void restoreMinimised(QWidget& screen) { screen.setWindowState(screen.windowState() & ~Qt::WindowMinimized); }
void takeKeyboardFromSibling(QWidget&) {}
QByteArray autolaunchedBusAddress() { return {}; }

#endif
