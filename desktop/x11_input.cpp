#include "x11_input.h"

#include "form.h"
#include "key_router.h"
#include "xcb_support.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <xcb/xinput.h>

#include <cstring>
#include <optional>

namespace {

constexpr uint8_t kSentEvent = 0x80;  // the event came through SendEvent
constexpr uint8_t kEventType = 0x7F;  // the event's type, without that bit

KeyRouter::Screen screenId(const Form* screen) { return reinterpret_cast<KeyRouter::Screen>(screen); }
Form* screenOf(KeyRouter::Screen id) { return reinterpret_cast<Form*>(id); }

// A click or a key on a blocked screen reaches the program even where the window manager
// gives the keyboard to no screen (kwin: without this, a click on the blocked main screen left
// the overview behind it), or Qt keeps its activation to itself (the screen over it was
// minimised): Qt itself drops such input. Qt reads the mouse through the X input extension
// where the server has it.
class X11Input final : public QObject, public QAbstractNativeEventFilter, public InputRoute {
public:
    X11Input(xcb_connection_t* connection, InputReports reports)
        : connection_(connection), reports_(std::move(reports)), router_(desk()) {
        const char name[] = "XInputExtension";
        const XcbReply<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(
            connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr));
        if (reply && reply->present) inputExtension_ = reply->major_opcode;
        clock_.start();
        // While a key is under way or held, the router checks back now and then: for a key
        // that Qt dropped without a word, and for held keys that waited too long.
        checkBack_.setInterval(KeyRouter::kLostAfter / 4);
        connect(&checkBack_, &QTimer::timeout, this, [this] { resume(); });
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }

    ~X11Input() override {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
    }

    void frontHasKeyboard() override { resume(); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        std::optional<xcb_window_t> clicked;
        const uint8_t kind = event->response_type & kEventType;
        if (kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE) {
            return filterKey(*reinterpret_cast<const xcb_key_press_event_t*>(event));
        } else if (kind == XCB_BUTTON_PRESS) {
            clicked = reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
        } else if (kind == XCB_GE_GENERIC && inputExtension_ &&
                   reinterpret_cast<const xcb_ge_generic_event_t*>(event)->extension == *inputExtension_) {
            const auto* device = reinterpret_cast<const xcb_input_button_press_event_t*>(event);
            if (device->event_type == XCB_INPUT_BUTTON_PRESS) clicked = device->event;
        }
        if (clicked)
            if (Form* form = openScreen(*clicked)) reports_.blockedScreenReached(*form);
        return false;
    }

protected:
    // Qt delivers a key event: the key under way, the next may follow once it has done what
    // it does; a key given up as lost is not delivered late.
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool copy = !event->spontaneous() && key->timestamp() == 0;
        const auto delivery =
            router_.delivering(type != QEvent::KeyRelease, static_cast<uint8_t>(key->nativeScanCode()),
                               static_cast<uint32_t>(key->timestamp()), copy, now());
        if (delivery == KeyRouter::Delivery::Completes) QTimer::singleShot(0, this, [this] { resume(); });
        return delivery == KeyRouter::Delivery::Late;
    }

private:
    KeyRouter::Desk desk() {
        return {
            .front = [] { return screenId(Form::innermost()); },
            .focus =
                [] {
                    const QWindow* focus = QGuiApplication::focusWindow();
                    return screenId(focus ? openScreen(static_cast<xcb_window_t>(focus->winId())) : nullptr);
                },
            .popupOpen = [] { return QApplication::activePopupWidget() != nullptr; },
            .meantForFront =
                [this](KeyRouter::Screen blocked, bool press) {
                    return reports_.keyOnBlockedScreen(*screenOf(blocked), press);
                },
            .send = [this](const KeyRouter::Key& key, KeyRouter::Screen to) { send(key, *screenOf(to)); },
        };
    }

    qint64 now() const { return clock_.elapsed(); }

    void resume() {
        router_.resume(now());
        if (router_.busy())
            checkBack_.start();
        else
            checkBack_.stop();
    }

    // Returns whether the key is kept from Qt.
    bool filterKey(const xcb_key_press_event_t& event) {
        KeyRouter::Key key;
        key.press = (event.response_type & kEventType) == XCB_KEY_PRESS;
        key.scanCode = event.detail;
        key.time = event.time;
        key.screen = screenId(openScreen(event.event));
        static_assert(sizeof event == sizeof key.native);
        std::memcpy(key.native.data(), &event, sizeof event);
        const bool resent = event.response_type & kSentEvent;
        const auto verdict = router_.arrived(key, resent, now());
        if (router_.busy()) checkBack_.start();
        if (verdict == KeyRouter::Verdict::Pass) keepFrontActive(event.event);
        return verdict != KeyRouter::Verdict::Pass;
    }

    // The window server hands the front screen a key while Qt counts no screen active (mutter
    // takes Qt's activation away for a moment after a page turn, though the keyboard stays
    // on the questionnaire): the front screen is the active one, else Qt's shortcuts, the
    // mnemonics among them, would go nowhere.
    static void keepFrontActive(xcb_window_t window) {
        Form* front = Form::innermost();
        if (QGuiApplication::focusWindow() || !front || front->internalWinId() != window) return;
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(front);
        QT_WARNING_POP
    }

    void send(const KeyRouter::Key& key, Form& front) {
        xcb_key_press_event_t event;
        std::memcpy(&event, key.native.data(), sizeof event);
        event.event = static_cast<xcb_window_t>(front.winId());
        event.child = XCB_WINDOW_NONE;
        xcb_send_event(connection_, false, event.event, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    InputReports reports_;
    KeyRouter router_;
    std::optional<uint8_t> inputExtension_;
    QElapsedTimer clock_;
    QTimer checkBack_;
};

}  // namespace

std::unique_ptr<InputRoute> routeX11Input(InputReports reports) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return nullptr;
    return std::make_unique<X11Input>(connection, std::move(reports));
}
