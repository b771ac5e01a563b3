#pragma once

// What the program tells an X11 window manager beyond what Qt does, each for the window
// managers named at it. On other window systems, or built without libxcb, each does nothing
// (or answers as Qt alone would).

class QWidget;
class QWindow;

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

/// Moves the keyboard from `closing`, a screen about to close, to `to`, where `closing` has
/// it, before its window goes.
void handOnKeyboard(QWidget& closing, QWidget& to);
