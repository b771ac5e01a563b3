// The keyboard on a real X server (Xvfb) when a screen closes, with a window manager that is
// slow to act: the root window says a window manager is there that activates windows when asked
// (_NET_ACTIVE_WINDOW), so Qt asks instead of moving the keyboard itself, and no one answers.
// What the X server does with the keyboard until the window manager acts is then plain to see:
// keys typed in that moment go where the keyboard is.
#include "desktop_policy.h"
#include "form.h"
#include "private_runtime_dir.h"
#include "quiet_messages.h"
#include "start_up.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using kit::FontSpec;
using kit::Form;
using kit::FrameSpec;
using kit::Surface;

xcb_connection_t* qtConnection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window that has the keyboard, as the X server answers after every request sent before.
xcb_window_t keyboardWindow() {
    xcb_connection_t* connection = qtConnection();
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return reply ? reply->focus : XCB_NONE;
}

void giveKeyboard(QWidget& screen) {
    xcb_set_input_focus(qtConnection(), XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(screen.winId()),
                        XCB_CURRENT_TIME);
    keyboardWindow();  // waits until the server has done it
}

FrameSpec frame(FrameSpec::Kind kind, QPoint position, const QString& caption) {
    return {kind,    position, QSize(300, 200), Surface::ButtonFace, FontSpec{"Liberation Sans", 13},
            caption, caption};
}

// The main screen and a screen to open over it, both reporting to the program's window policy.
class X11Keyboard : public ::testing::Test {
protected:
    X11Keyboard() {
        opener.setWindowPolicy(&policy);
        screen.setWindowPolicy(&policy);
    }
    ~X11Keyboard() override { opener.Close(); }

    DesktopPolicy policy;  // outlives the screens
    Form opener{frame(FrameSpec::MainWindow, {40, 40}, "Öffner")};
    Form screen{frame(FrameSpec::ToolWindow, {120, 120}, "Darüber")};
};

TEST_F(X11Keyboard, ScreenThatClosesWithTheKeyboardHandsItToItsOpenerBeforeItsWindowGoes) {
    opener.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener, 60000));

    xcb_window_t afterClosing = XCB_NONE;
    QTimer::singleShot(0, &screen, [&] {
        if (!QTest::qWaitForWindowExposed(&screen, 60000)) {
            screen.Close();
            return;
        }
        giveKeyboard(screen);
        EXPECT_EQ(keyboardWindow(), screen.winId()) << "the screen did not get the keyboard";
        screen.Close();
        // Before the program handles any event: a key typed now goes here.
        afterClosing = keyboardWindow();
    });
    screen.ShowModal();

    EXPECT_EQ(afterClosing, opener.winId()) << "the keyboard went to window " << afterClosing;
}

// A window of the program's that is no screen's (as a screen's window is once the screen has
// closed and Qt has destroyed it), created on Qt's connection.
xcb_window_t windowOfNoScreen() {
    xcb_connection_t* connection = qtConnection();
    const xcb_window_t window = xcb_generate_id(connection);
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    return window;
}

// Sends the event to the window; with no event mask the X server gives it to the window's
// creator, the program.
template <typename Event>
void sendTo(xcb_window_t window, const Event& event) {
    xcb_send_event(qtConnection(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(qtConnection());
}

constexpr xcb_keycode_t kEscape = 9;  // Xvfb's standard keyboard map
constexpr xcb_keycode_t kShift = 50;

// A screen open over its opener, with `act` run once the screen is on show; true where the
// screen closed within the time a loaded machine needs.
template <typename Act>
bool closesAfter(Form& screen, Act act) {
    bool closed = false;
    QTimer::singleShot(0, &screen, [&] {
        if (QTest::qWaitForWindowExposed(&screen, 60000)) {
            act();
            closed = QTest::qWaitFor([&] { return !screen.isVisible(); }, 20000);
        }
        if (!closed) screen.Close();
    });
    screen.ShowModal();
    return closed;
}

TEST_F(X11Keyboard, KeySentToAWindowThatIsNoLongerAScreensReachesTheScreenInFront) {
    opener.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener, 60000));
    const xcb_window_t gone = windowOfNoScreen();

    const bool closed = closesAfter(screen, [&] {
        xcb_key_press_event_t key{};
        key.detail = kEscape;
        key.root = xcb_setup_roots_iterator(xcb_get_setup(qtConnection())).data->root;
        key.event = gone;
        key.same_screen = 1;
        for (const uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
            key.response_type = type;
            sendTo(gone, key);
        }
    });

    EXPECT_TRUE(closed) << "Escape sent to a window that is no screen's did not close the screen in front";
    xcb_destroy_window(qtConnection(), gone);
}

// Counts the key presses a widget gets.
class KeyCount : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) ++presses;
        return false;
    }
};

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A top-level window of another program, shown and managed (as a window manager marks it with
// WM_STATE), on a connection of its own.
class OtherProgramsWindow {
public:
    OtherProgramsWindow() : connection_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 600, 600, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t wmState = atomNamed(connection_, "WM_STATE");
        const uint32_t normal[] = {1, XCB_NONE};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, wmState, wmState, 32, 2, normal);
        xcb_map_window(connection_, window_);
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));  // sync
    }
    ~OtherProgramsWindow() { xcb_disconnect(connection_); }
    xcb_window_t id() const { return window_; }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_;
};

TEST_F(X11Keyboard, KeyboardThatLeavesAClosedScreenForNoWindowOfTheProgramComesBackToTheScreenInFront) {
    opener.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener, 60000));
    const xcb_window_t gone = windowOfNoScreen();
    xcb_connection_t* connection = qtConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const OtherProgramsWindow other;
    KeyCount keys;
    opener.installEventFilter(&keys);

    struct Case {
        const char* name;
        xcb_window_t goesTo;  // where the X server or the window manager put the keyboard
        bool comesBack;
    };
    const Case cases[] = {
        {"to the root as the pointer moves (the X server's revert)", XCB_INPUT_FOCUS_POINTER_ROOT, true},
        {"to the root window", root, true},
        {"to another program's window, clicked meanwhile", other.id(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, c.goesTo, XCB_CURRENT_TIME);
        ASSERT_EQ(keyboardWindow(), c.goesTo);
        // As when the window manager gave the keyboard to a screen that then closed at once:
        // the closed screen's window hears it leave.
        xcb_focus_out_event_t left{};
        left.response_type = XCB_FOCUS_OUT;
        left.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        left.event = gone;
        left.mode = XCB_NOTIFY_MODE_NORMAL;
        sendTo(gone, left);
        // A key behind it: once the screen has it, the program has read the leaving too.
        xcb_key_press_event_t key{};
        key.response_type = XCB_KEY_PRESS;
        key.detail = kShift;
        key.root = root;
        key.event = gone;
        key.same_screen = 1;
        const int before = keys.presses;
        sendTo(gone, key);
        key.response_type = XCB_KEY_RELEASE;
        sendTo(gone, key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return keys.presses > before; }, 20000));

        EXPECT_EQ(keyboardWindow(), c.comesBack ? xcb_window_t(opener.winId()) : c.goesTo);
    }
    xcb_destroy_window(connection, gone);
}

}  // namespace

int main(int argc, char* argv[]) {
    installQuietMessageHandler();
    const PrivateRuntimeDir runtime;
    ::testing::InitGoogleTest(&argc, argv);

    // A window manager that activates windows when asked, as far as Qt can tell.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "No X server to test on (DISPLAY)\n");
        return 1;
    }
    const auto atom = [connection](const char* name) { return atomNamed(connection, name); };
    const xcb_atom_t supported = atom("_NET_ACTIVE_WINDOW");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 1,
                        &supported);
    // Kept open: an X server without clients resets, and the property would go with it.
    xcb_flush(connection);

    qputenv("QT_QPA_PLATFORM", "xcb");
    const auto app = startApplication(argc, argv);
    const int result = RUN_ALL_TESTS();
    xcb_disconnect(connection);
    return result;
}
