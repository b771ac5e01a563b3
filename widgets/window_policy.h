#pragma once

// What a screen tells the program's window policy as it opens, closes and changes state, and
// what it asks of it. Each screen reports to the policy it is given (Form::setWindowPolicy);
// the set of screens owns one for all of them. A screen given none does what Qt alone does.

#include "form.h"

#include <QMargins>

#include <optional>

namespace kit {

class WindowPolicy {
public:
    virtual ~WindowPolicy() = default;

    /// Before the screen's native window is first shown: its type for the window manager.
    virtual void prepare(Form& screen) = 0;
    /// The screen opens over `opener` (null for none).
    virtual void openOver(Form& screen, Form* opener) = 0;
    /// The screen is about to close, its window still shown; `opener` is the screen it was
    /// opened from (null for none).
    virtual void closing(Form& screen, Form* opener) = 0;
    /// The screen closed; `opener` is the screen it was opened from.
    virtual void closed(Form& screen, Form* opener) = 0;
    /// The screen has just been shown.
    virtual void shown(Form& screen) = 0;
    /// The window manager gave the screen the keyboard.
    virtual void activated(Form& screen) = 0;
    /// The window manager minimised the screen (`minimised`) or restored it.
    virtual void minimisedOrRestored(Form& screen, bool minimised) = 0;

    /// Whether a screen over another gets a new native window each time it opens.
    virtual bool newWindowEachOpening() const = 0;

    /// The window manager framed a screen of this kind with these margins.
    virtual void frameSeen(FrameSpec::Kind kind, QMargins margins) = 0;
    /// The margins seen last on a screen of this kind (nullopt: of any kind), if any.
    virtual std::optional<QMargins> seenFrame(std::optional<FrameSpec::Kind> kind) const = 0;
};

}  // namespace kit
