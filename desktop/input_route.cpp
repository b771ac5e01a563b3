#include "input_route.h"

#include "form.h"
#include "key_router.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

// Qt's private API: the handler that sees every event of the window system before Qt acts
// on it, and its scaling between the window system's pixels and the program's. Tried with Qt 6.4
// (Debian 12) and Qt 6.8 (Debian 13); the package depends on the Qt version it was built with.
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <map>
#include <optional>

using kit::Form;

namespace {

using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;
using SystemKeyEvent = QWindowSystemInterfacePrivate::KeyEvent;
using SystemMouseEvent = QWindowSystemInterfacePrivate::MouseEvent;

KeyRouter::Screen screenId(const Form* screen) { return reinterpret_cast<KeyRouter::Screen>(screen); }
Form* screenOf(KeyRouter::Screen id) { return reinterpret_cast<Form*>(id); }

// The open screen whose window this is, or null.
Form* openScreen(const QWindow* window) {
    if (!window) return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Form*>(widget);
            form && form->isVisible() && form->windowHandle() == window)
            return form;
    return nullptr;
}

// A key as the window system handed it over, kept while the router holds it.
struct KeptKey {
    ulong timestamp;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode, virtualKey, nativeModifiers;
    QString text;
    bool repeat;
    ushort count;
};

// A mouse button's press or release, the same.
struct KeptClick {
    QPointer<QWindow> window;
    ulong timestamp;
    const QPointingDevice* device;
    QPointF local, global;
    Qt::MouseButtons buttons;
    Qt::MouseButton button;
    QEvent::Type type;
    Qt::KeyboardModifiers modifiers;
    Qt::MouseEventSource source;
};

bool isButton(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::NonClientAreaMouseButtonPress || type == QEvent::NonClientAreaMouseButtonRelease;
}

// Every key and click of the window system passes here before Qt's modality check drops
// what reaches a blocked screen, and before Qt looks for a shortcut. The window system sends
// a key to the window that had the keyboard when it was typed; keys typed faster than screens
// open and close reach a screen that another one now blocks (a screen just opened has not
// got the keyboard yet: Wayland compositors and X11 window managers hand it over a moment
// later) or one that has closed. The router decides; a key that goes on goes to the front
// screen, which is then the active one in Qt's eyes, so that its mnemonics work.
class InputTransport final : public QObject, public QWindowSystemEventHandler, public InputRoute {
public:
    explicit InputTransport(InputReports reports) : reports_(std::move(reports)), router_(desk()) {
        clock_.start();
        // While a key is under way or held, the router checks back now and then: for a key
        // that Qt dropped without a word, and for held keys that waited too long.
        checkBack_.setInterval(250);
        connect(&checkBack_, &QTimer::timeout, this, [this] { resume(); });
        qApp->installEventFilter(this);
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }

    ~InputTransport() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }

    void frontHasKeyboard() override { resume(); }
    bool inputPending() const override { return !router_.idle(); }

    bool sendEvent(SystemEvent* event) override {
        if (event->type == QWindowSystemInterfacePrivate::Key)
            return key(static_cast<SystemKeyEvent*>(event)) || QWindowSystemEventHandler::sendEvent(event);
        if (event->type == QWindowSystemInterfacePrivate::Mouse)
            return click(*static_cast<SystemMouseEvent*>(event)) ||
                   QWindowSystemEventHandler::sendEvent(event);
        return QWindowSystemEventHandler::sendEvent(event);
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
            .focus = [] { return screenId(qobject_cast<Form*>(QApplication::activeWindow())); },
            .meantForFront =
                [this](KeyRouter::Screen blocked, bool press) {
                    return reports_.keyOnBlockedScreen(*screenOf(blocked), press);
                },
            .send =
                [this](const KeyRouter::Key& key, KeyRouter::Screen to) {
                    return key.click ? sendClick(key) : send(key, *screenOf(to));
                },
        };
    }

    qint64 now() const { return clock_.elapsed(); }

    void resume() {
        router_.resume(now());
        if (router_.held() == 0) {  // held keys the router dropped as stale
            kept_.clear();
            keptClicks_.clear();
        }
        if (router_.busy())
            checkBack_.start();
        else
            checkBack_.stop();
    }

    // Returns whether the key is kept from Qt.
    bool key(SystemKeyEvent* event) {
        // Qt 6.8 asks for a shortcut override through the window system's events, as part of
        // handling the key under way: not a key of its own (Qt 6.4 asks directly).
        if (event->keyType == QEvent::ShortcutOverride) return false;
        Form* front = Form::innermost();
        // Qt gives a key to the window it names and looks for shortcuts on its active window:
        // the front screen is the active one before a key is decided on.
        if (front && QApplication::activeWindow() != front && front->windowHandle()) activate(*front);
        KeyRouter::Key key;
        key.press = event->keyType != QEvent::KeyRelease;
        key.scanCode = static_cast<uint8_t>(event->nativeScanCode);
        key.time = static_cast<uint32_t>(event->timestamp);
        key.screen = screenId(openScreen(event->window));
        // A key can reach the front screen while it is minimised: Qt 6.8 on X11 gives a key to
        // the window it counts as having the keyboard. The person typed it on the screen under
        // it, the only one to be seen.
        if (front && key.screen == screenId(front) && front->isMinimized() && front->opener())
            key.screen = screenId(front->opener());
        key.token = ++lastToken_;
        const bool resent = comingBack(key);
        kept_.emplace(key.token,
                      KeptKey{event->timestamp, event->keyType, event->key, event->modifiers,
                              event->nativeScanCode, event->nativeVirtualKey, event->nativeModifiers,
                              event->unicode, event->repeat, event->repeatCount});
        const auto verdict = router_.arrived(key, resent, now());
        if (router_.busy()) checkBack_.start();
        if (verdict == KeyRouter::Verdict::Hold) return true;
        kept_.erase(key.token);
        if (verdict == KeyRouter::Verdict::Drop) return true;
        if (Form* to = Form::innermost(); to && to->windowHandle()) event->window = to->windowHandle();
        return false;
    }

    // Returns whether the click is kept from Qt: held behind keys typed before it. One that
    // goes on to a screen that another one blocks, which Qt drops, is reported.
    bool click(const SystemMouseEvent& event) {
        if (!isButton(event.buttonType)) return false;
        const bool press = event.buttonType == QEvent::MouseButtonPress ||
                           event.buttonType == QEvent::NonClientAreaMouseButtonPress;
        Form* clicked = openScreen(event.window);
        KeyRouter::Key key;
        key.click = true;
        key.press = press;
        key.time = static_cast<uint32_t>(event.timestamp);
        key.screen = screenId(clicked);
        key.token = ++lastToken_;
        const bool resent = comingBack(key);
        const auto verdict = router_.arrived(key, resent, now());
        if (router_.busy()) checkBack_.start();
        if (verdict == KeyRouter::Verdict::Hold) {
            keptClicks_.emplace(
                key.token,
                KeptClick{event.window, event.timestamp, static_cast<const QPointingDevice*>(event.device),
                          event.localPos, event.globalPos, event.buttons, event.button, event.buttonType,
                          event.modifiers, event.source});
            return true;
        }
        if (resent) QTimer::singleShot(0, this, [this] { resume(); });
        if (press && clicked && clicked != Form::innermost()) reports_.blockedScreenReached(*clicked);
        return false;
    }

    // Whether the key or click is the held one sent back through the queue (one at a time).
    bool comingBack(const KeyRouter::Key& key) {
        const bool back = resending_ && resending_->click == key.click && resending_->press == key.press &&
                          resending_->scanCode == key.scanCode && resending_->time == key.time;
        if (back) resending_.reset();
        return back;
    }

    // A held key goes to the front screen through the window system's queue, behind what is
    // already there, and comes back through key().
    bool send(const KeyRouter::Key& key, Form& front) {
        const auto kept = kept_.extract(key.token);
        if (kept.empty()) return false;
        const KeptKey& k = kept.mapped();
        resending_ = key;
        QWindowSystemInterface::handleExtendedKeyEvent(front.windowHandle(), k.timestamp, k.type, k.key,
                                                       k.modifiers, k.scanCode, k.virtualKey,
                                                       k.nativeModifiers, k.text, k.repeat, k.count);
        return true;
    }

    // A held click goes back to its window the same way, and comes back through click().
    bool sendClick(const KeyRouter::Key& key) {
        const auto kept = keptClicks_.extract(key.token);
        if (kept.empty() || !kept.mapped().window) return false;
        const KeptClick& c = kept.mapped();
        resending_ = key;
        // Kept as Qt had it, in the program's own coordinates; handed over as the window system
        // does, in the screen's pixels (apart where a scale factor is set).
        QWindowSystemInterface::handleMouseEvent(c.window, c.timestamp, c.device,
                                                 QHighDpi::toNativeLocalPosition(c.local, c.window.data()),
                                                 QHighDpi::toNativeGlobalPosition(c.global, c.window.data()),
                                                 c.buttons, c.button, c.type, c.modifiers, c.source);
        return true;
    }

    // Makes the screen the active window in Qt's eyes. Tried with Qt 6.4 and 6.8, where it is
    // deprecated (since Qt 6.5) without a public replacement for a window the window system
    // has not activated.
    static void activate(Form& screen) {
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            // Qt 6.4 asks the compositor to activate the screen, for a token through the window
            // it counts as active, and ends the program where that window's surface has gone
            // (a screen that has just closed): the screen in front waits for the compositor.
            const QWindow* focus = QGuiApplication::focusWindow();
            if (focus && (!focus->handle() || !focus->isVisible())) return;
        }
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(&screen);
        QT_WARNING_POP
    }

    InputReports reports_;
    KeyRouter router_;
    std::map<std::uint64_t, KeptKey> kept_;  // by KeyRouter::Key::token
    std::uint64_t lastToken_ = 0;
    std::map<std::uint64_t, KeptClick> keptClicks_;  // by KeyRouter::Key::token
    std::optional<KeyRouter::Key> resending_;  // the held key or click on its way back through the queue
    QElapsedTimer clock_;
    QTimer checkBack_;
};

}  // namespace

std::unique_ptr<InputRoute> routeInput(InputReports reports) {
    return std::make_unique<InputTransport>(std::move(reports));
}
