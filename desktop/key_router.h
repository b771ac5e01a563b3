#pragma once

// Keys reach the screen they were meant for, in the order they were typed.
//
// The window server sends a key to the window that had the keyboard when it was typed, and Qt
// reads a whole batch of keys before it delivers the first; by the time it delivers one, a
// key before it may have opened or closed a screen, and Qt drops keys for a screen that
// another one blocks, or that has closed. So a key goes on to Qt only once every key before
// it has been delivered (it is then "under way"). One that comes while another is under way,
// or that was sent to a window that is not the front screen's, is held; held keys are sent to
// the front screen through the window server, one at a time, once that screen has the
// keyboard.
//
// - A key on a screen that another one blocks is held for the front screen where the window
//   policy says it is meant for it, and dropped where it merely brought the front screen back.
// - A key under way that Qt has not delivered after kLostAfter is given up (Qt dropped it: its
//   window gone, say); should it turn up after all, it is dropped, so that no key overtakes
//   another.
// - Held keys are dropped where the router has made no progress for kStaleAfter (the front
//   screen never got the keyboard, say): a key is not replayed long after it was typed.
//
// This class makes the decisions only: no window system and no Qt window in it. The transport
// reads the window server's keys, asks arrived() what to do with each, reports each key event
// Qt delivers (delivering), and calls resume() when the front screen gets the keyboard, after
// a key was delivered, and now and then while busy().

#include <array>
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
        std::uint32_t time = 0;                  // the window server's time stamp
        Screen screen = 0;                       // the open screen the window server sent it to; 0 for none
        std::array<unsigned char, 32> native{};  // the window server's event, for send()
    };

    /// What the router asks of the screens, and the one thing it does to them.
    struct Desk {
        std::function<Screen()> front;  // the screen that takes input, or 0
        std::function<Screen()> focus;  // the screen with the keyboard in Qt's eyes, or 0
        std::function<bool()> popupOpen;
        /// A key on a screen that another one blocks: whether it is meant for the front screen.
        std::function<bool(Screen blocked, bool press)> meantForFront;
        /// Sends a held key through the window server to the screen.
        std::function<void(const Key& key, Screen to)> send;
    };

    enum class Verdict { Pass, Hold, Drop };
    enum class Delivery { Other, Completes, Late };

    static constexpr Millis kLostAfter = 1000;
    static constexpr Millis kStaleAfter = 2000;

    explicit KeyRouter(Desk desk) : desk_(std::move(desk)) {}

    /// A key as the window server hands it to the program; `resent` where it came through the
    /// window server from send(). Pass: it goes on to Qt now.
    Verdict arrived(const Key& key, bool resent, Millis now);

    /// Qt delivers a key event (`copy`: the accessibility bridge's copy, without a time stamp).
    /// Completes: it is the key under way, and the next may follow (resume). Late: a key given
    /// up as lost, which Qt must not deliver now.
    Delivery delivering(bool press, std::uint8_t scanCode, std::uint32_t time, bool copy, Millis now);

    /// Gives up a key under way for too long, drops held keys where nothing moved for too long,
    /// and sends the next held key where the front screen has the keyboard and no key is under
    /// way.
    void resume(Millis now);

    /// A key under way or held: resume() has something to check.
    bool busy() const { return underway_.has_value() || !held_.empty(); }
    std::size_t held() const { return held_.size(); }

private:
    struct Underway {
        Key key;
        bool inTransit;  // sent, and not yet back from the window server
        Millis since;
    };

    static bool same(const Key& a, const Key& b) {
        return a.press == b.press && a.scanCode == b.scanCode && a.time == b.time;
    }
    void hold(const Key& key, Millis now);

    Desk desk_;
    std::deque<Key> held_;
    std::optional<Underway> underway_;
    std::optional<Key> givenUp_;  // the last key given up as lost
    Millis lastProgress_ = 0;     // a key delivered, sent, or the first one held
};
