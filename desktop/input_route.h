#pragma once

// The keys and clicks the window system hands the program, seen before Qt's modality check
// drops those that reach a blocked screen, and keys kept in the order typed (key_router.h).
// The same on every window system Qt runs on: X11, Wayland, and the offscreen platform of
// the tests.

#include <functional>
#include <memory>

namespace kit {
class Form;
}

class InputRoute {
public:
    virtual ~InputRoute() = default;
    /// The front screen has the keyboard now: held keys go to it.
    virtual void frontHasKeyboard() = 0;
    /// A key or click is held or under way, or the last key delivered has yet to do what it
    /// does.
    virtual bool inputPending() const = 0;
};

/// What the route reports to the window policy, and asks of it.
struct InputReports {
    /// A click or a key press reached a screen that another one blocks.
    std::function<void(kit::Form& screen)> blockedScreenReached;
    /// A key on a screen that another one blocks: whether it is meant for the front screen
    /// (the call reports the key as reaching the blocked screen, too).
    std::function<bool(kit::Form& screen, bool press)> keyOnBlockedScreen;
};

/// Reads the window system's keys and clicks for the life of the application object, which
/// must exist.
std::unique_ptr<InputRoute> routeInput(InputReports reports);
