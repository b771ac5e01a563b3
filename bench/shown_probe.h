#pragma once

// Ends a start-up probe once its window has been painted for the first time, that is once
// the person sees it. Used alike by the program's probe and by the baseline.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

class QuitWhenShown : public QObject {
public:
    /// Lives as long as the window. The window's first paint may be that of its controls
    /// alone, where they cover it whole (a scroll area's content does).
    explicit QuitWhenShown(QWidget& window) : QObject(&window) {
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>()) child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            // Queued, so the paint that is under way finishes first.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};
