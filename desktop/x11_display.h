#pragma once

// What start-up asks of the X server before Qt connects to it. Built without libxcb, each
// answers as if there were nothing to say.

#include <QByteArray>

#include <optional>

/// Asks the X server named by DISPLAY whether the program may connect: nothing where it may,
/// else a short reason in English.
std::optional<QByteArray> x11DisplayRefusal();

/// The address of a session bus that an earlier auto-launch started for this X display, or
/// empty; once Qt is connected.
QByteArray autolaunchedBusAddress();
