#pragma once

#include <QApplication>

/// Application-wide set-up before any screen exists: name, icon, fonts, and the colours the
/// screens draw with (takeDesktopPalette, colours.h).
void prepareApplication(QApplication& app);
