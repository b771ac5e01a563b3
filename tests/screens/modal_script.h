#pragma once

#include "form.h"
#include "layout.h"
#include "qt_printers.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>

/// Drives modal screens from inside their event loops: each step waits until the named
/// screen is the active modal widget and has the keyboard, then acts on it. A step that opens another screen
/// blocks in it while the next step runs. A screen that never shows up fails the test and
/// closes whatever is modal, so nothing waits for ever.
class ModalScript {
public:
    using Action = std::function<void(kit::Form&)>;

    ModalScript& on(const char* screen, Action action);
    /// Starts waiting for the first step; returns at once.
    void start();
    bool done() const { return steps_.empty(); }

private:
    struct Step {
        QString screen;
        Action action;
    };
    void poll();

    std::deque<Step> steps_;
    int waitedMs_ = 0;
    QObject context_;  // pending polls die with the script
};

/// Clicks a named button of a screen the way a mouse does, through the window system, so a
/// screen blocked by a modal one ignores it.
void clickButton(QWidget& screen, const char* button);

/// The innermost open modal screen's object name, or "" when only the main screen is open.
QString activeModalName();
