#pragma once

#include "screen_set.h"

#include <QApplication>

#include <functional>
#include <memory>

/// The program's start-up up to its first screen: settles the window system and the session
/// services (see start_up.cpp), creates the application object and prepares it. When no
/// display can be reached it prints one line saying so and ends the process with exit code 1.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

/// The program from start-up to exit, as its main() runs it: the application object, every
/// screen created in start-up order, the main screen shown, the event loop until the main
/// screen closes. `started` (for the benchmark's probe) runs once the screens exist.
int runProgram(int argc, char** argv, const std::function<void(ScreenSet&)>& started = {});
