#pragma once

#include <QApplication>

#include <memory>

/// The program's start-up up to its first screen: settles the window system and the session
/// services (see start_up.cpp), creates the application object and prepares it. When no
/// display can be reached it prints one line saying so and ends the process with exit code 1.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);
