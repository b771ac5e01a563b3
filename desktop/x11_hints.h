#pragma once

// What the program tells an X11 window manager beyond what Qt does, each for the window
// managers named at it. On other window systems, or built without libxcb, each does nothing
// (or answers as Qt alone would).

#include <functional>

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

class QObject;
namespace kit {
class Form;
}

/// While `owner` lives, the X server's keys are watched before Qt handles them:
/// - a key sent to a window of the program that is no open screen's (one that has closed) is
///   sent on to the front screen's window, where Qt would drop it;
/// - a key sent to an open screen that another one blocks, while that one (the front screen)
///   is minimised, is kept from Qt and reported to `reached`: Qt 6.8 hands such a key to the
///   minimised front screen, where it would act unseen.
void watchX11Keys(QObject& owner, std::function<void(kit::Form& screen)> reached);
