#pragma once

#include <QApplication>

/// Application-wide set-up before any screen exists: name, icon, fonts.
void prepareApplication(QApplication& app);
