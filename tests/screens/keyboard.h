#pragma once

// The keyboard as a person uses it, for the screen tests.

#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

/// Presses a key as a person at the keyboard does: through the window system into the
/// active window, where it reaches the focus or a shortcut.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Like a person, wait until the screen that just opened or closed has passed the keyboard on.
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const QWidget* top = QApplication::activeModalWidget();
            return QGuiApplication::focusWindow() && (!top || top->isActiveWindow());
        },
        60000))
        << "the keyboard never reached the open screen";
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr) << "no window has the keyboard focus";
    QTest::keyClick(window, key, modifiers);
}

/// Alt plus a button's mnemonic, and what it must have done (within a minute: a loaded machine
/// is slow, and the wait ends as soon as it is done).
inline void pressMnemonic(Qt::Key key, const std::function<bool()>& done) {
    press(key, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor(done, 60000))
        << "Alt+" << QKeySequence(key).toString().toStdString() << " did nothing";
}

/// The object name of the widget with the keyboard focus.
inline QString focused() {
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}
