/*
 * Runs queued actions on modal screens from single-shot timers, which also fire inside the nested
 * event loop of an open modal screen. Each poll looks at the front step alone, so screens have to
 * appear in the order their steps were added.
 */
#include "modal_script.h"

#include "questionnaire_driver.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kit;

namespace {
constexpr int kPollMs = 5;
constexpr int kGiveUpMs = 60000;  // a loaded machine is slow; a screen that shows ends the wait
}  // namespace

ModalScript& ModalScript::on(const char* screen, Action action) {
    steps_.push_back({QString::fromLatin1(screen), std::move(action)});
    return *this;
}

void ModalScript::start() {
    waitedMs_ = 0;
    QTimer::singleShot(0, &context_, [this] { poll(); });
}

void ModalScript::poll() {
    if (steps_.empty()) return;
    auto* modal = qobject_cast<Form*>(QApplication::activeModalWidget());
    if (modal && modal->isVisible() && modal->isActiveWindow() &&
        modal->objectName() == steps_.front().screen) {
        // The step leaves the queue and the next poll is armed before the action runs, because the
        // action may block in another modal screen's loop, where that poll has to find the
        // following step at the front.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        waitedMs_ = 0;
        QTimer::singleShot(0, &context_, [this] { poll(); });
        step.action(*modal);
        return;
    }
    // Counts polling intervals, not clock time: 12001 misses for one step make 60005, the first
    // value over the limit.
    waitedMs_ += kPollMs;
    if (waitedMs_ > kGiveUpMs) {
        ADD_FAILURE() << "screen " << steps_.front().screen.toStdString()
                      << " never became the active modal screen"
                      << " (active: " << activeModalName().toStdString() << ")";
        steps_.clear();
        while (QWidget* open = QApplication::activeModalWidget()) open->close();
        return;
    }
    QTimer::singleShot(kPollMs, &context_, [this] { poll(); });
}

void clickButton(QWidget& screen, const char* button) {
    auto* target = screen.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(target, nullptr) << button << " on " << screen.objectName().toStdString();
    QWindow* window = screen.window()->windowHandle();
    ASSERT_NE(window, nullptr) << screen.objectName().toStdString() << " has no window";
    // Scrolling can move the button, so its position is taken afterwards.
    kalvorin::test_support::scrollIntoView(*target);
    const QPoint at = target->mapTo(screen.window(), target->rect().center());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
}

QString activeModalName() {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal->objectName() : QString();
}
