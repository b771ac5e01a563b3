#pragma once

// The window policy: what each screen is to the window manager, and what the program does when
// the window manager or the person acts on a screen.
//
// - The main screen is an ordinary window with a task bar entry. Every other screen opens over
//   the innermost open screen (its opener), transient for it, out of the task bar and the
//   pager, at its fixed place, and takes the keyboard; it blocks every screen under it until
//   it closes, and then the keyboard goes back to its opener.
// - Sizeable screens are normal windows to the window manager (full caption bar, minimise and
//   maximise); the others have a caption and a close box only.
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
// Everything X11-specific sits behind x11.h; elsewhere Qt's own means do what they can.

class Form;

namespace window_policy {

/// Before the screen's native window is first shown: its type for the window manager.
void prepare(Form& screen);

/// The screen opens over `opener` (null for none): transient for it, out of the task bar.
void openOver(Form& screen, Form* opener);

/// The screen closed: no longer transient, and the keyboard goes back to its opener.
void closed(Form& screen, Form* opener);

/// The screen has just been shown.
void shown(Form& screen);

/// The window manager gave the screen the keyboard.
void activated(Form& screen);

/// The window manager minimised the screen (`minimised`) or restored it.
void minimisedOrRestored(Form& screen, bool minimised);

/// A screen that another one blocks was reached all the same (see the contract above).
void blockedScreenReached(Form& screen);

/// A key was pressed (`press`) or released on a screen that another one blocks. Returns
/// whether it is meant for the front screen (see the contract above).
bool keyOnBlockedScreen(Form& screen, bool press);

}  // namespace window_policy
