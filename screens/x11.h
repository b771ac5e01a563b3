#pragma once

// What the program tells an X11 window manager, and asks of the X server, beyond what Qt
// does. On other window systems, or built without libxcb, each falls back to Qt's own way or
// does nothing.

#include <QByteArray>

class QWidget;
class QWindow;

/// A click or a key press on a screen that another one blocks makes the screen that takes
/// input come forward, also where the window manager gives the blocked screen no keyboard.
/// Installed once, for the whole program.
void watchClicksOnBlockedScreens();

/// Keeps a screen shown over another out of task bars and pagers.
void keepOutOfTaskBar(QWindow& window);

/// Asks the window manager to minimise a screen.
void minimise(QWidget& screen);

/// Asks the window manager to restore a screen that it minimised.
void restoreMinimised(QWidget& screen);

/// Moves the keyboard to `screen` where it is on another screen of the program and the
/// window manager refused to move it.
void takeKeyboardFromSibling(QWidget& screen);

/// The address of a session bus that an earlier auto-launch started for this X display, or
/// empty.
QByteArray autolaunchedBusAddress();
