#pragma once

// Keys reach the screen they were meant for, in the order they were typed.
//
// The window system sends a key to the window that had the keyboard when it was typed; by the
// time Qt delivers it, a key before it may have opened or closed a screen, and Qt drops keys
// for a screen that another one blocks, or that has closed. So a key goes on to Qt only once
// every key before it has been delivered (it is then "under way") and what that key does is
// done: a key that closes a screen ends the screen's event loop, which returns only once the
// keys Qt is handing out in that turn have been handled, so the next key goes on after the
// event loop has come round (resume). One that comes while another is under way or settling,
// or that was sent to a window that is not an open screen's, is held;
// held keys are sent to the front screen through the window system's queue, one at a time,
// once that screen has the keyboard in Qt's eyes.
//
// - A key on a screen that another one blocks is held for the front screen where the window
//   policy says it is meant for it, and dropped where it merely brought the front screen back.
// - A key under way that Qt has not delivered after kLostAfter is given up (Qt dropped it: its
//   window gone, say); should it turn up after all, it is dropped, so that no key overtakes
//   another.
// - Held keys are dropped where the router has made no progress for kStaleAfter (the front
//   screen never got the keyboard, say): a key is not replayed long after it was typed.
// - A click (a mouse button's press or release) does not overtake keys typed before it: one
//   that comes while keys are held, under way or settling is held behind them, and goes back
//   to the window it was made on, not to the front screen; it takes the same turn of the event
//   loop as a key before the next one follows. A click with no key pending goes straight on.
//
// This class makes the decisions only: no window system and no Qt window in it. The transport
// reads the window system's keys, asks arrived() what to do with each, reports each key event
// Qt delivers (delivering), and calls resume() when the front screen gets the keyboard, after
// a key was delivered, and now and then while busy().

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

class KeyRouter {
public:
    /// A screen as the transport names it; 0 for none.
    using Screen = std::uintptr_t;
    /// A monotonic clock's milliseconds.
    using Millis = std::int64_t;

    struct Key {
        bool press = true;
        std::uint8_t scanCode = 0;
        std::uint32_t time = 0;   // the window system's time stamp
        Screen screen = 0;        // the open screen the window system sent it to; 0 for none
        std::uint64_t token = 0;  // the transport's name for the key, for send()
        bool click = false;       // a mouse button; `press` and `time` as for a key
    };

    /// What the router asks of the screens, and the one thing it does to them.
    struct Desk {
        std::function<Screen()> front;  // the screen that takes input, or 0
        std::function<Screen()> focus;  // the screen with the keyboard in Qt's eyes, or 0
        /// A key on a screen that another one blocks: whether it is meant for the front screen.
        std::function<bool(Screen blocked, bool press)> meantForFront;
        /// Sends a held key through the window system's queue to the screen (a click to the
        /// window it was made on, `to` 0). Returns false where that is no longer possible (the
        /// click's window has gone).
        std::function<bool(const Key& key, Screen to)> send;
    };

    enum class Verdict { Pass, Hold, Drop };
    enum class Delivery { Other, Completes, Late };

    static constexpr Millis kLostAfter = 1000;
    static constexpr Millis kStaleAfter = 2000;

    explicit KeyRouter(Desk desk) : desk_(std::move(desk)) {}

    /// A key as the window system hands it to the program; `resent` where it came back
    /// through the window system's queue from send(). Pass: it goes on to Qt now.
    Verdict arrived(const Key& key, bool resent, Millis now);

    /// Qt delivers a key event (`copy`: the accessibility bridge's copy, without a time stamp).
    /// Completes: it is the key under way, and the next may follow once the event loop has
    /// come round (resume). Late: a key given
    /// up as lost, which Qt must not deliver now.
    Delivery delivering(bool press, std::uint8_t scanCode, std::uint32_t time, bool copy, Millis now);

    /// Gives up a key under way for too long, drops held keys where nothing moved for too long,
    /// and sends the next held key where the front screen has the keyboard and no key is under
    /// way.
    void resume(Millis now);

    /// A key under way or held: resume() has something to check.
    bool busy() const { return underway_.has_value() || !held_.empty(); }
    /// Every key has been delivered and has done what it does.
    bool idle() const { return !busy() && !settling_; }
    std::size_t held() const { return held_.size(); }

private:
    struct Underway {
        Key key;
        bool inTransit;  // sent, and not yet back through the window system's queue
        Millis since;
    };

    static bool same(const Key& a, const Key& b) {
        return a.click == b.click && a.press == b.press && a.scanCode == b.scanCode && a.time == b.time;
    }
    void hold(const Key& key, Millis now);

    Desk desk_;
    std::deque<Key> held_;
    std::optional<Underway> underway_;
    bool settling_ = false;       // a key was delivered; its handler is not done before resume()
    std::optional<Key> givenUp_;  // the last key given up as lost
    Millis lastProgress_ = 0;     // a key delivered, sent, or the first one held
};
