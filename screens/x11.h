#pragma once

// What the program tells an X11 window manager, and asks of the X server, beyond what Qt
// does. On other window systems, or built without libxcb, each falls back to Qt's own way or
// does nothing.

#include <QByteArray>

#include <optional>

class QWidget;
class QWindow;

/// A click or a key on a screen that another one blocks is reported to the window policy
/// (blockedScreenReached), also where the window manager gives the blocked screen no
/// keyboard. Keys reach the screen that takes input in the order typed: a key goes on only
/// once the key before it has been delivered, and one that the window manager has not yet
/// brought to the screen in front waits until that screen has the keyboard (sendWaitingKeys).
/// A key the window policy calls a mere bringing back (keyOnBlockedScreen) is dropped.
/// Installed once, for the whole program; each screen asks for it as it is made.
void routeInput();

/// Sends the waiting keys to the screen that takes input, now that it has the keyboard.
void sendWaitingKeys();

/// Tells the window manager that a screen is a normal window, whatever type Qt gives it;
/// before the window is first shown.
void typeAsNormalWindow(QWindow& window);

/// Keeps a screen shown over another out of task bars and pagers.
void keepOutOfTaskBar(QWindow& window);

/// Whether the window manager minimises the screen when asked to (where it says).
bool windowManagerMinimises(QWidget& screen);

/// Moves the keyboard to `screen` where it is on another screen of the program and the
/// window manager refused to move it.
void takeKeyboardFromSibling(QWidget& screen);

/// The address of a session bus that an earlier auto-launch started for this X display, or
/// empty.
QByteArray autolaunchedBusAddress();

/// Asks the X server named by DISPLAY whether the program may connect: nothing where it may
/// (or where the program is built without libxcb), else a short reason in English.
std::optional<QByteArray> x11DisplayRefusal();
