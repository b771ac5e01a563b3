// The key router's decisions, without a window system: each case is a script of what happens
// (keys arriving, Qt delivering, screens opening and closing, the keyboard moving, time
// passing) and the keys and clicks that must reach Qt, in order, with the screen each reaches.
#include "key_router.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Screen = KeyRouter::Screen;

constexpr Screen kMain = 1;
constexpr Screen kQuestionnaire = 2;
constexpr Screen kMessage = 3;
constexpr Screen kClosed = 0;  // a window that is no longer an open screen

// The screens as the router sees them, and what reaches Qt.
struct Desk {
    Screen front = kMain;
    Screen focus = kMain;
    bool bringsBackOnly = false;  // the policy calls a key on a blocked screen a mere bringing back
    std::vector<std::string> reachedQt;
    std::vector<std::string> sentThroughServer;
};

struct Step {
    enum Kind {
        Type,           // a key arrives from the window system for `screen`
        Deliver,        // Qt delivers the next key passed on to it; its handler may open `screen`
        Closing,        // Qt delivers the next key, whose handler closes the front: `screen` is in front
        Copy,           // the accessibility bridge delivers the next key as a copy without time stamp
        Settle,         // `screen` is in front and has the keyboard
        Focus,          // the window manager gives `screen` the keyboard (the router resumes)
        Wait,           // `ms` pass and the router checks back
        BringBackOnly,  // from now, a key on a blocked screen merely brings the front one back
        Stray,          // a key the router did not send comes back just before one it sent
        Click,          // a mouse button is pressed on `screen`
    };
    Kind kind;
    char key = 0;
    Screen screen = 0;
    KeyRouter::Millis ms = 0;
};

Step type(char key, Screen screen) { return {Step::Type, key, screen}; }
Step deliver(Screen opens = 0) { return {Step::Deliver, 0, opens}; }
Step deliverClosing(Screen under) { return {Step::Closing, 0, under}; }
Step copy() { return {Step::Copy}; }
Step settle(Screen screen) { return {Step::Settle, 0, screen}; }
Step focus(Screen screen) { return {Step::Focus, 0, screen}; }
Step wait(KeyRouter::Millis ms) { return {Step::Wait, 0, 0, ms}; }
Step bringBackOnly() { return {Step::BringBackOnly}; }
Step stray(char key, Screen screen) { return {Step::Stray, key, screen}; }
Step click(char name, Screen screen) { return {Step::Click, name, screen}; }

std::string name(Screen screen) {
    static const std::map<Screen, std::string> names{
        {kMain, "main"}, {kQuestionnaire, "questionnaire"}, {kMessage, "message"}, {kClosed, "closed"}};
    return names.at(screen);
}

// Runs a script. Keys are presses; each has its own time stamp and scan code (its letter).
// Passed keys queue up for Qt as the window system hands them over, and Qt delivers them in
// order; a key Qt delivers counts as reaching the screen that is the front screen then. The
// router resumes after a delivery once the key's handler has done its work, as it does on the
// event loop's next turn. A click (named by a letter, too) queues up the same way and reaches
// the screen it was made on, unless that screen has closed.
std::string run(const std::vector<Step>& script) {
    Desk desk;
    KeyRouter::Millis clock = 0;
    std::uint32_t serverTime = 100;
    std::vector<KeyRouter::Key> toQt;      // passed on, not yet delivered
    std::vector<KeyRouter::Key> inServer;  // sent, not yet back from the window system
    std::vector<Screen> closed;            // screens a key has closed
    const auto isClosed = [&](Screen s) { return std::ranges::find(closed, s) != closed.end(); };
    KeyRouter router({
        .front = [&] { return desk.front; },
        .focus = [&] { return desk.focus; },
        .meantForFront = [&](Screen, bool) { return !desk.bringsBackOnly; },
        .send =
            [&](const KeyRouter::Key& key, Screen to) {
                if (key.click && isClosed(key.screen)) return false;
                KeyRouter::Key sent = key;
                if (!key.click) sent.screen = to;
                inServer.push_back(sent);
                desk.sentThroughServer.push_back(std::string(1, static_cast<char>(key.scanCode)));
                return true;
            },
    });
    std::optional<KeyRouter::Key> stray;  // comes back just before the next key the router sends
    // The window system hands back what the router sent, as it would before further keys.
    const auto serverRound = [&] {
        if (stray && !inServer.empty()) {
            if (router.arrived(*stray, /*resent=*/true, clock) == KeyRouter::Verdict::Pass)
                toQt.push_back(*stray);
            stray.reset();
        }
        while (!inServer.empty()) {
            const KeyRouter::Key key = inServer.front();
            inServer.erase(inServer.begin());
            if (router.arrived(key, /*resent=*/true, clock) == KeyRouter::Verdict::Pass) toQt.push_back(key);
        }
    };
    const auto deliverOne = [&](bool asCopy, Screen front, bool closes) {
        if (toQt.empty()) return;
        const KeyRouter::Key key = toQt.front();
        toQt.erase(toQt.begin());
        if (key.screen == kClosed) return;  // Qt drops a key for a window it no longer has
        if (key.click) {
            desk.reachedQt.push_back(std::string(1, static_cast<char>(key.scanCode)) + ">" +
                                     name(key.screen));
            router.resume(clock);
            serverRound();
            return;
        }
        const auto delivery =
            router.delivering(key.press, key.scanCode, asCopy ? 0 : key.time, asCopy, clock);
        if (delivery == KeyRouter::Delivery::Late) return;
        desk.reachedQt.push_back(std::string(1, static_cast<char>(key.scanCode)) + ">" + name(desk.front));
        if (closes) {
            closed.push_back(desk.front);
            desk.focus = kClosed;  // the closed screen's window is gone
        }
        if (front) desk.front = front;
        if (delivery == KeyRouter::Delivery::Completes) router.resume(clock);
        serverRound();
    };
    for (const Step& step : script) {
        switch (step.kind) {
            case Step::Type:
            case Step::Click: {
                KeyRouter::Key key;
                key.click = step.kind == Step::Click;
                key.scanCode = static_cast<std::uint8_t>(step.key);
                key.time = serverTime++;
                key.screen = step.screen;
                if (router.arrived(key, /*resent=*/false, clock) == KeyRouter::Verdict::Pass)
                    toQt.push_back(key);
                serverRound();
                break;
            }
            case Step::Deliver: deliverOne(false, step.screen, false); break;
            case Step::Closing: deliverOne(false, step.screen, true); break;
            case Step::Copy: deliverOne(true, 0, false); break;
            case Step::Settle: desk.front = desk.focus = step.screen; break;
            case Step::Focus:
                desk.focus = step.screen;
                router.resume(clock);
                serverRound();
                break;
            case Step::Wait:
                clock += step.ms;
                router.resume(clock);
                serverRound();
                break;
            case Step::BringBackOnly: desk.bringsBackOnly = true; break;
            case Step::Stray:
                stray = KeyRouter::Key{};
                stray->scanCode = static_cast<std::uint8_t>(step.key);
                stray->time = serverTime++;
                stray->screen = step.screen;
                break;
        }
    }
    std::ostringstream out;
    for (const auto& reached : desk.reachedQt) out << reached << ' ';
    out << "| held " << router.held();
    return out.str();
}

struct Case {
    const char* name;
    std::vector<Step> script;
    const char* expected;  // keys reaching Qt as key>screen, then how many are still held
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KeyRouterTest : public ::testing::TestWithParam<Case> {};

TEST_P(KeyRouterTest, DeliversKeysInTheOrderTypedToTheScreenMeantForThem) {
    EXPECT_EQ(run(GetParam().script), GetParam().expected);
}

const Case kCases[] = {
    {"a_key_on_the_front_screen_goes_straight_on",
     {type('a', kMain), deliver(), type('b', kMain), deliver()},
     "a>main b>main | held 0"},
    {"a_key_typed_while_another_is_under_way_waits_for_it",
     {type('a', kMain), type('b', kMain), type('c', kMain), deliver(), deliver(), deliver()},
     "a>main b>main c>main | held 0"},
    // The first key opens the questionnaire; the window system has sent the next ones to the
    // main screen, which is blocked now: they wait for the questionnaire's keyboard.
    {"keys_typed_across_an_opening_wait_for_the_new_screen",
     {type('t', kMain), type('j', kMain), type('n', kMain), deliver(kQuestionnaire), focus(kQuestionnaire),
      deliver(), deliver()},
     "t>main j>questionnaire n>questionnaire | held 0"},
    {"a_key_on_the_blocked_opener_waits_until_the_new_screen_has_the_keyboard",
     {type('t', kMain), deliver(kQuestionnaire), type('j', kMain), deliver(), focus(kQuestionnaire),
      deliver()},
     "t>main j>questionnaire | held 0"},
    // Qt has given no screen the keyboard (mutter takes it away for a moment after a page
    // turn): a key sent to the front screen reaches it all the same.
    {"held_keys_go_to_the_front_screen_where_no_screen_has_the_keyboard",
     {settle(kQuestionnaire), type('a', kQuestionnaire), type('b', kQuestionnaire), focus(kClosed), deliver(),
      deliver()},
     "a>questionnaire b>questionnaire | held 0"},
    // The message closes on Return; the key typed after it went to its window, which is gone.
    {"a_key_for_a_closed_screen_reaches_the_screen_under_it",
     {settle(kMessage), type('r', kMessage), deliverClosing(kQuestionnaire), type('j', kClosed),
      type('x', kClosed), focus(kQuestionnaire), deliver(), deliver()},
     "r>message j>questionnaire x>questionnaire | held 0"},
    {"a_key_for_a_closed_screen_is_held_even_where_the_keyboard_has_moved_on",
     {settle(kMessage), type('r', kMessage), deliverClosing(kQuestionnaire), focus(kQuestionnaire),
      type('j', kClosed), deliver()},
     "r>message j>questionnaire | held 0"},
    // Typed in one go on the questionnaire: an answer, Return (the message opens), Return (it
    // closes), the next answer.
    {"a_burst_across_a_message_reaches_each_screen_in_turn",
     {settle(kQuestionnaire), type('j', kQuestionnaire), type('R', kQuestionnaire), type('E', kQuestionnaire),
      type('k', kQuestionnaire), deliver(), deliver(kMessage), focus(kMessage),
      deliverClosing(kQuestionnaire), focus(kQuestionnaire), deliver()},
     "j>questionnaire R>questionnaire E>message k>questionnaire | held 0"},
    {"a_key_that_only_brings_the_front_screen_back_is_dropped",
     {settle(kQuestionnaire), bringBackOnly(), type('q', kMain), type('j', kQuestionnaire), deliver()},
     "j>questionnaire | held 0"},
    {"the_screen_readers_copy_completes_the_key_under_way",
     {type('a', kMain), type('b', kMain), copy(), deliver()},
     "a>main b>main | held 0"},
    // Qt dropped the key under way without a word: the next follows after a while, and the
    // lost one, should it turn up after all, does not overtake it.
    {"a_key_lost_under_way_holds_up_the_next_only_a_while",
     {type('a', kMain), type('b', kMain), wait(1000), deliver(), deliver()},
     "b>main | held 0"},
    {"a_key_under_way_is_waited_for_a_whole_second",
     {type('a', kMain), type('b', kMain), wait(999), deliver(), deliver()},
     "a>main b>main | held 0"},
    // The front screen never got the keyboard: its keys are not replayed long after.
    {"held_keys_expire_where_the_front_screen_never_gets_the_keyboard",
     {type('t', kMain), deliver(kQuestionnaire), type('j', kMain), wait(2000), focus(kQuestionnaire),
      deliver()},
     "t>main | held 0"},
    {"held_keys_wait_two_seconds_for_the_front_screen",
     {type('t', kMain), deliver(kQuestionnaire), type('j', kMain), wait(1999), focus(kQuestionnaire),
      deliver()},
     "t>main j>questionnaire | held 0"},
    // Keys typed on while they wait do not put their expiry off: two seconds after the first.
    {"held_keys_expire_two_seconds_after_the_first_was_held",
     {type('t', kMain), deliver(kQuestionnaire), type('j', kMain), wait(1500), type('n', kMain), wait(500),
      focus(kQuestionnaire), deliver(), deliver()},
     "t>main | held 0"},
    // Only the key the router sent is the one under way when it comes back; another one that
    // comes back through the queue waits its turn.
    {"a_key_the_router_did_not_send_does_not_pass_for_the_one_under_way",
     {settle(kQuestionnaire), type('a', kQuestionnaire), type('b', kQuestionnaire),
      stray('s', kQuestionnaire), deliver(), deliver(), deliver()},
     "a>questionnaire b>questionnaire s>questionnaire | held 0"},
    {"a_click_with_no_key_pending_goes_straight_on",
     {settle(kQuestionnaire), click('c', kMain), type('a', kQuestionnaire), deliver(), deliver()},
     "c>main a>questionnaire | held 0"},
    // Typed and clicked in one go: the key opens the questionnaire, and the keys behind it
    // wait for its keyboard; the click made on it after them does not overtake them.
    {"a_click_behind_held_keys_waits_for_them",
     {type('t', kMain), deliver(kQuestionnaire), type('j', kMain), click('c', kQuestionnaire),
      type('n', kMain), focus(kQuestionnaire), deliver(), deliver(), deliver()},
     "t>main j>questionnaire c>questionnaire n>questionnaire | held 0"},
    // Return closes the message; the click made on it after that has nowhere to go.
    {"a_held_click_on_a_screen_that_has_closed_is_dropped",
     {settle(kMessage), type('R', kMessage), click('c', kMessage), type('k', kMessage),
      deliverClosing(kQuestionnaire), focus(kQuestionnaire), deliver()},
     "R>message k>questionnaire | held 0"},
    // A slow machine: every key takes almost as long as the router waits, and none is lost.
    {"held_keys_that_keep_moving_do_not_expire",
     {type('a', kMain), type('b', kMain), type('c', kMain), type('d', kMain), wait(999), deliver(), wait(999),
      deliver(), wait(999), deliver(), wait(999), deliver()},
     "a>main b>main c>main d>main | held 0"},
};

INSTANTIATE_TEST_SUITE_P(Scripts, KeyRouterTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
