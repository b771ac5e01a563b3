#pragma once

#include "screen_set.h"

#include <functional>

/// The program from start-up to exit, as its main() runs it: the application object, every
/// screen created in start-up order, the main screen shown, the event loop until the main
/// screen closes. `started` (for the benchmark's probe) runs once the screens exist.
int runProgram(int argc, char** argv, const std::function<void(ScreenSet&)>& started = {});
