#pragma once

// The window policy: what each screen is to the window manager, and what the program does when
// the window manager or the person acts on a screen.
//
// - The main screen is an ordinary window with a task bar entry. Every other screen opens over
//   the innermost open screen (its opener), transient for it, out of the task bar and the
//   pager, at its fixed place, and takes the keyboard; it blocks every screen under it until
//   it closes, and then the keyboard goes back to its opener.
// - Sizeable screens are normal windows to the window manager (full caption bar, minimise and
//   maximise); the others have a caption and a close box only. Where Qt draws the title bars
//   itself (Wayland without the compositor's, drawn_title_bar.h), which gives every window
//   minimise and maximise, the tool screens draw their caption bar themselves, with a close box
//   only, and the other windows' titles are their captions cut to what Qt's bar shows from
//   their start.
// - Minimise: when the front screen is minimised, the screens under it go down with it. Where
//   the window manager does not minimise them (icewm minimises no window without a minimise
//   button), the front screen comes straight back: no screen is left blocked with nothing over
//   it.
// - Activation: whatever reaches a blocked screen (a click on it, a key, its task bar entry,
//   Alt+Tab, restoring it) brings the front screen and the screens under it forward, restored
//   where they were minimised, the front one with the keyboard. A key that brings back a
//   front screen that had the keyboard and was then hidden (minimised) does nothing else.
// - Keys: every other key reaches the front screen, in the order typed, also one that the
//   window server sent to a blocked screen because the window manager had not yet moved the
//   keyboard to a screen that has just opened, or back to one whose screen over it closed.
//
// Keys and clicks are read the same way on every window system (input_route.h). Everything
// X11-specific sits behind x11_hints.h; elsewhere Qt's own means do what they can.

#include "window_policy.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class InputRoute;

/// The program's window policy: the set of screens makes one and gives it to each of its
/// screens (Form::setWindowPolicy); it reads the window system's input while it lives, and the
/// application object must exist meanwhile.
class DesktopPolicy final : public QObject, public kit::WindowPolicy {
public:
    DesktopPolicy();
    ~DesktopPolicy() override;

    void prepare(kit::Form& screen) override;
    void openOver(kit::Form& screen, kit::Form* opener) override;
    void closing(kit::Form& screen, kit::Form* opener) override;
    void closed(kit::Form& screen, kit::Form* opener) override;
    void shown(kit::Form& screen) override;
    void activated(kit::Form& screen) override;
    void minimisedOrRestored(kit::Form& screen, bool minimised) override;
    bool newWindowEachOpening() const override;
    void frameSeen(kit::FrameSpec::Kind kind, QMargins margins) override;
    std::optional<QMargins> seenFrame(std::optional<kit::FrameSpec::Kind> kind) const override;

    /// A screen that another one blocks was reached all the same (see the contract above).
    void blockedScreenReached(kit::Form& screen);

    /// A key was pressed (`press`) or released on a screen that another one blocks. Returns
    /// whether it is meant for the front screen (see the contract above).
    bool keyOnBlockedScreen(kit::Form& screen, bool press);

    /// Keys typed and clicks made so far have not all reached their screens and done what
    /// they do yet.
    bool inputPending() const;

private:
    /// Restores, raises and activates the front screen and every screen under it.
    void bringForward(kit::Form& front);
    /// The same, once the event at hand has been dealt with, and once for all the events of
    /// one click.
    void bringForwardSoon(kit::Form& front);

    QPointer<kit::Form> keyboardHolder_;  // the front screen that has had the keyboard since it opened
    QPointer<kit::Form> comingForward_;   // the front screen bringForwardSoon will bring forward
    std::array<std::optional<QMargins>, 3> seenFrames_;  // by FrameSpec::Kind
    std::unique_ptr<InputRoute> input_;
};
