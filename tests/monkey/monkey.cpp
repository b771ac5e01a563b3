// A monkey run over the real screens: seeded random clicks, key presses and close-box
// events on whatever screen is active, over many complete and abandoned runs. After every
// event it checks the navigation chain, that only the innermost screen takes input, the
// page indicator, the tallies (against the published scoring key, typed apart from the
// program's) and every result shown against an independent TestRun.
//
// Usage: kalvorin_monkey [EVENTS [SEED]]
// Defaults come from KALVORIN_MONKEY_EVENTS and KALVORIN_MONKEY_SEED, else 20000 and 1.
// Exit status 0 when every invariant held; on the first broken one it prints the seed, the
// event and the events before it, and exits with 1.
#include "about_box.h"
#include "item_bank.h"
#include "main_screen.h"
#include "message_screen.h"
#include "overview_screen.h"
#include "percent_scale.h"
#include "private_runtime_dir.h"
#include "profile_screen.h"
#include "published_key.h"
#include "questionnaire_driver.h"
#include "questionnaire_screen.h"
#include "quiet_messages.h"
#include "results_screen.h"
#include "screen_set.h"
#include "start_up.h"
#include "test_run.h"

#include <qpa/qwindowsysteminterface.h>
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <map>
#include <string>
#include <vector>

using namespace kit;

using kalvorin::adjective;
using kalvorin::Answer;
using kalvorin::Completed;
using kalvorin::entryTotal;
using kalvorin::itemText;
using kalvorin::kAllTemperaments;
using kalvorin::kItemsPerPage;
using kalvorin::kPageCount;
using kalvorin::NextPage;
using kalvorin::PageAnswers;
using kalvorin::pageIndicatorText;
using kalvorin::SubmitOutcome;
using kalvorin::Tallies;
using kalvorin::Temperament;
using kalvorin::TestRun;

namespace {

// A small generator of our own, so that a seed means the same run on every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::uint64_t state_;
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    const char* name;
};

// Keys a person presses on a screen: navigation, the default button, Escape, the mnemonics
// of every screen and a few plain letters.
const std::vector<Key> kKeys = {
    {Qt::Key_Tab, Qt::NoModifier, "\t", "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "", "Shift+Tab"},
    {Qt::Key_Space, Qt::NoModifier, " ", "Space"},
    {Qt::Key_Return, Qt::NoModifier, "\r", "Return"},
    {Qt::Key_Enter, Qt::KeypadModifier, "\r", "Enter"},
    {Qt::Key_Escape, Qt::NoModifier, "\x1b", "Escape"},
    {Qt::Key_Up, Qt::NoModifier, "", "Up"},
    {Qt::Key_Down, Qt::NoModifier, "", "Down"},
    {Qt::Key_Left, Qt::NoModifier, "", "Left"},
    {Qt::Key_Right, Qt::NoModifier, "", "Right"},
    {Qt::Key_W, Qt::AltModifier, "w", "Alt+W"},
    {Qt::Key_T, Qt::AltModifier, "t", "Alt+T"},
    {Qt::Key_C, Qt::AltModifier, "c", "Alt+C"},
    {Qt::Key_4, Qt::AltModifier, "4", "Alt+4"},
    {Qt::Key_E, Qt::AltModifier, "e", "Alt+E"},
    {Qt::Key_S, Qt::AltModifier, "s", "Alt+S"},
    {Qt::Key_M, Qt::AltModifier, "m", "Alt+M"},
    {Qt::Key_P, Qt::AltModifier, "p", "Alt+P"},
    {Qt::Key_O, Qt::AltModifier, "o", "Alt+O"},
    {Qt::Key_J, Qt::NoModifier, "j", "J"},
    {Qt::Key_N, Qt::NoModifier, "n", "N"},
};

enum class Kind { Click, ClickAt, Key, CloseBox, FastHands, Activate };

struct Event {
    Event(Kind k, Form* f, QWidget* w = nullptr, QPoint p = {}, Key pressed = {})
        : kind(k), screen(f), widget(w), at(p), key(pressed) {}
    Kind kind;
    Form* screen;
    QWidget* widget;       // Click
    QPoint at;             // ClickAt, window coordinates
    Key key;               // Key
    bool blocked = false;  // aimed at a screen under the innermost one
};

/// Everything an event aimed at a blocked screen must leave as it was.
struct Snapshot {
    std::vector<Form*> open;
    PageAnswers answers{};
    int pagesAccepted = 0;
    Tallies tallies{};
    QStringList resultLines;
    std::vector<QWidget*> focus;
    bool operator==(const Snapshot&) const = default;
};

bool complete(const PageAnswers& answers) {
    return std::ranges::find(answers, Answer::Unanswered) == answers.end();
}

bool blank(const PageAnswers& answers) {
    return std::ranges::all_of(answers, [](Answer a) { return a == Answer::Unanswered; });
}

// How long the monkey waits for the program before it calls a wait a failure.
constexpr qint64 kPatienceMs = 60000;

class Monkey {
public:
    Monkey(ScreenSet& screens, long events, std::uint64_t seed)
        : s_(screens), target_(events), seed_(seed), random_(seed), activations_(~seed) {
        main_ = &s_.Form1();
        about_ = &s_.Form2();
        overview_ = &s_.Form3();
        questionnaire_ = &s_.Form4();
        results_ = &s_.Form8();
        message_ = &s_.Form9();
        profiles_ = {&s_.Form10(), &s_.Form11(), &s_.Form12(), &s_.Form13()};
        all_ = {main_, about_, overview_, questionnaire_, results_, message_};
        all_.insert(all_.end(), profiles_.begin(), profiles_.end());
        for (Form* f : all_) names_[f] = f->objectName();

        // Every allowed chain of open screens, innermost last, prefixes included.
        const std::vector<Form*> tails[] = {
            {about_}, {overview_}, {questionnaire_, message_}, {questionnaire_, results_, overview_}};
        chains_.push_back({main_});
        for (const auto& tail : tails) {
            std::vector<Form*> chain{main_};
            for (Form* f : tail) {
                chain.push_back(f);
                chains_.push_back(chain);
            }
            if (tail.back() == overview_)
                for (Form* p : profiles_) {
                    chains_.push_back(chain);
                    chains_.back().push_back(p);
                }
        }
    }

    int run() {
        QTimer::singleShot(0, [this] { step(); });
        while (!finished_) {
            main_->show();
            QApplication::exec();
            // The main screen was closed: the program ended, and nothing else may be open.
            for (Form* f : all_)
                if (f->isVisible()) fail("the event loop ended with " + name(f) + " still open");
            if (!finished_) ++programEnds_;
        }
        std::printf(
            "monkey: seed %llu: %ld events, %d complete runs, %d abandoned runs (questionnaire left "
            "unfinished), %d pages accepted, %d incomplete-page messages, %d program ends, %d events "
            "aimed at blocked screens, all ignored (%d of them activations, after each of which the "
            "innermost screen took the keyboard back)\n",
            static_cast<unsigned long long>(seed_), events_, completeRuns_, abandonedRuns_, pagesAccepted_,
            messages_, programEnds_, blockedEvents_, activationsMade_);
        if (target_ >= 2000 && (completeRuns_ == 0 || abandonedRuns_ == 0 || programEnds_ == 0))
            fail("the run did not reach complete runs, abandoned runs and program ends");
        return 0;
    }

private:
    // While `pending` holds, the step runs again `ms` later instead, but not for ever: once it
    // has waited a minute (a loaded machine is slow; a condition that comes true ends the
    // wait at once) the run fails with the given message. Returns `pending`.
    template <typename Message>
    bool waitFor(bool pending, QElapsedTimer& waited, int ms, Message message) {
        if (!pending) {
            waited.invalidate();
            return false;
        }
        if (!waited.isValid())
            waited.start();
        else if (waited.hasExpired(kPatienceMs))
            fail(message());
        QTimer::singleShot(ms, [this] { step(); });
        return true;
    }

    // One event: check what the last one left, schedule the next step, then act. The next
    // step is scheduled first because the action may block inside a screen's own event loop;
    // the next step then runs inside that loop, on the screen that opened.
    void step() {
        // The main screen was closed: the program ends once the event loop sees the quit
        // request, which may come after this step.
        if (waitFor(!main_->isVisible(), waitsForQuit_, 0,
                    [] { return "the main screen closed but the program did not end"; }))
            return;
        // A button whose press is still animated clicks a moment later; let it land before the
        // check, so that a seed always means the same run.
        if (waitFor(animatedClickPending(), waitsForClick_, 5, [] { return "a button stayed pressed"; }))
            return;
        // Keys, too: the program hands a key on once the one before it has done what it does,
        // which may take a turn of the event loop (and a click made meanwhile after it), and the
        // check is of what the last event did.
        if (waitFor(s_.inputPending(), waitsForInput_, 0,
                    [] { return "keys or clicks stayed held or under way"; }))
            return;
        // A blocked screen that got the keyboard hands it to the innermost screen, which may
        // take the window system a while.
        if (waitFor(keyboardDue_ && QApplication::activeWindow() != innermost(), waitsForKeyboard_, 10,
                    [this] {
                        return "the innermost screen " + name(innermost()) +
                               " did not take the keyboard back after a blocked screen was activated";
                    }))
            return;
        keyboardDue_ = false;
        check();
        if (events_ == target_) {
            finish();
            return;
        }
        QTimer::singleShot(0, [this] { step(); });
        last_ = choose();
        before_ = snapshot();
        ++events_;
        if (last_.blocked) ++blockedEvents_;
        history_.push_back(describe(last_));
        if (history_.size() > 12) history_.pop_front();
        try {
            // A copy: the event may open a screen, and the steps run inside it replace last_.
            const Event current = last_;
            perform(current);
        } catch (const std::exception& e) {
            fail(std::string("exception from the program: ") + e.what());
        }
    }

    void finish() {
        finished_ = true;
        while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        main_->close();
    }

    // ---- choosing an event ---------------------------------------------------------------

    Form* innermost() const {
        auto* modal = qobject_cast<Form*>(QApplication::activeModalWidget());
        return modal ? modal : main_;
    }

    static QPushButton* button(Form* f, const char* name) { return f->control<QPushButton>(name); }
    Event click(Form* f, const char* name) { return {Kind::Click, f, button(f, name)}; }

    Event choose() {
        Form* top = innermost();
        // Now and then aim at a screen under the innermost one: it must ignore the event.
        const std::vector<Form*> open = openScreens();
        if (open.size() > 1 && random_.chance(6)) {
            Form* under = open[static_cast<std::size_t>(random_.below(static_cast<int>(open.size()) - 1))];
            Event e = anything(under, /*keys=*/false);
            // Or the window manager gives the blocked screen the keyboard (a click on its
            // caption bar, its task bar entry); drawn apart, so that a seed keeps its run.
            if (activations_.chance(25)) e = Event{Kind::Activate, under};
            e.blocked = true;
            return e;
        }
        const int r = random_.below(100);
        if (top == main_) {
            if (r < 50) return click(top, "Button4");
            if (r < 60) return click(top, random_.chance(50) ? "Button1" : "Button5");
            if (r < 66) return click(top, "Button3");
            if (r < 68) return click(top, "Button6");
            if (r < 69) return {Kind::CloseBox, top};
            return anything(top, true);
        }
        if (top == questionnaire_) return chooseOnQuestionnaire();
        if (top == message_) {
            if (r < 70) return click(top, "Button1");
            if (r < 80) return {Kind::CloseBox, top};
            return anything(top, true);
        }
        if (top == results_) {
            if (r < 40) return click(top, "Button2");
            if (r < 70) return click(top, "Button1");
            if (r < 80) return {Kind::CloseBox, top};
            return anything(top, true);
        }
        if (top == overview_) {
            static const char* const buttons[] = {"Button1", "Button2", "Button3", "Button4"};
            if (r < 48) return click(top, buttons[random_.below(4)]);
            if (r < 68) return click(top, "Button6");
            if (r < 78) return {Kind::CloseBox, top};
            return anything(top, true);
        }
        if (top == about_) {
            if (r < 60) return click(top, "Button1");
            if (r < 75) return {Kind::CloseBox, top};
            return anything(top, true);
        }
        // A profile: no buttons, the close box returns.
        if (r < 50) return {Kind::CloseBox, top};
        return anything(top, true);
    }

    // Mostly answers: a person fills the page and goes on, so many runs complete; now and
    // then a stray click, key or close box abandons the run.
    Event chooseOnQuestionnaire() {
        const PageAnswers answers = shownAnswers();
        const int r = random_.below(1000);
        if (complete(answers) && r < 700) {
            // Now and then a double press: Alt+W and at once a mouse click, so that the second
            // reaches a turned or covered page.
            if (random_.chance(10))
                return {Kind::FastHands, questionnaire_, button(questionnaire_, "Button1")};
            return click(questionnaire_, "Button1");
        }
        if (r < 900) {
            std::vector<int> open;
            for (int i = 0; i < kItemsPerPage; ++i)
                if (answers[static_cast<std::size_t>(i)] == Answer::Unanswered) open.push_back(i);
            const int row = !open.empty() && r < 860 ? random_.pick(open) : random_.below(kItemsPerPage);
            const int number = 2 * (row + 1) - (random_.chance(50) ? 1 : 0);
            return {Kind::Click, questionnaire_, radio(number)};
        }
        if (r < 925) return click(questionnaire_, "Button1");
        if (r < 930) return {Kind::CloseBox, questionnaire_};
        if (r < 990) {
            // Keys, with Escape (which leaves the questionnaire) rarer than the rest.
            Key key = random_.pick(kKeys);
            if (key.key == Qt::Key_Escape && random_.chance(70)) key = kKeys.front();
            return {Kind::Key, questionnaire_, nullptr, {}, key};
        }
        return anything(questionnaire_, false);
    }

    // Any button or radio of a screen, a key, its close box or a click somewhere in it.
    Event anything(Form* f, bool keys) {
        const int r = random_.below(100);
        if (keys && r < 40) return {Kind::Key, f, nullptr, {}, random_.pick(kKeys)};
        if (r < 70) {
            // Only the screen's own buttons, not those of a screen inside it.
            std::vector<QWidget*> targets;
            for (auto* b : f->findChildren<QAbstractButton*>())
                if (b->window() == f) targets.push_back(b);
            if (!targets.empty()) return {Kind::Click, f, random_.pick(targets)};
        }
        if (r < 80) return {Kind::CloseBox, f};
        return {Kind::ClickAt, f, nullptr, QPoint(random_.below(f->width()), random_.below(f->height()))};
    }

    // ---- performing it -------------------------------------------------------------------

    void perform(const Event& e) {
        QWindow* window = e.screen->windowHandle();
        if (!window) fail(name(e.screen) + " has no window");
        switch (e.kind) {
            case Kind::Click:
                // Like a person, scroll the control into view first where the screen is too small.
                kalvorin::test_support::scrollIntoView(*e.widget);
                mouseClick(window, e.widget->mapTo(e.screen, e.widget->rect().center()));
                break;
            case Kind::ClickAt: mouseClick(window, e.at); break;
            case Kind::Key: {
                const QString text = QString::fromLatin1(e.key.text);
                qt_handleKeyEvent(window, QEvent::KeyPress, e.key.key, e.key.modifiers, text);
                qt_handleKeyEvent(window, QEvent::KeyRelease, e.key.key, e.key.modifiers, text);
                break;
            }
            case Kind::FastHands: {
                // Alt+W presses "&weiter", and at once the mouse clicks it too.
                qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_W, Qt::AltModifier, QStringLiteral("w"));
                qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_W, Qt::AltModifier,
                                  QStringLiteral("w"));
                kalvorin::test_support::scrollIntoView(*e.widget);
                mouseClick(window, e.widget->mapTo(e.screen, e.widget->rect().center()));
                break;
            }
            case Kind::CloseBox:
                QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window);
                break;
            case Kind::Activate:
                window->requestActivate();
                ++activationsMade_;
                keyboardDue_ = true;
                break;
        }
    }

    // Press and release through the window system, as a mouse does; QTest's own helpers
    // would run the event loop afterwards and so nest every following step a level deeper.
    void mouseClick(QWindow* window, QPoint at) {
        timestamp_ += 1000;  // far apart, so that no two clicks make a double click
        const QPointF global = window->mapToGlobal(at);
        QPointer<QWindow> guard(window);
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, timestamp_);
        if (!guard) return;
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, timestamp_ + 1);
    }

    // ---- checking what it left -----------------------------------------------------------

    void check() {
        const std::vector<Form*> open = openScreens();
        if (std::ranges::find(chains_, open) == chains_.end())
            fail("open screens form no allowed chain: " + list(open));
        if (innermost() != open.back())
            fail("the active modal screen is " + name(innermost()) + ", not the innermost " +
                 name(open.back()));
        // Each open screen is transient for the screen before it in the chain, the one it was
        // opened from; a closed screen is transient for none.
        for (Form* f : all_) {
            const auto at = std::ranges::find(open, f);
            const Form* opener = at == open.end() || at == open.begin() ? nullptr : *std::prev(at);
            const QWindow* parent = f->windowHandle() ? f->windowHandle()->transientParent() : nullptr;
            const QWindow* expected = opener ? opener->windowHandle() : nullptr;
            if (f->opener() != opener || parent != expected)
                fail(name(f) + " is transient for " + windowName(parent) + " (opener " +
                     (f->opener() ? name(f->opener()) : "none") + "), not for " + windowName(expected));
        }
        const TestRun& run = s_.Form4().run();
        const int page = run.currentPage();
        const auto indicator = questionnaire_->control<QLabel>("Label22")->text();
        if (indicator != utf8(pageIndicatorText(page)))
            fail("page indicator shows \"" + indicator.toStdString() + "\" on page " + std::to_string(page));
        for (int n = 1; n <= kItemsPerPage; ++n)
            if (questionnaire_->control<QLabel>(QStringLiteral("Label%1").arg(n))->text() !=
                utf8(itemText(page, n)))
                fail("statement " + std::to_string(n) + " is not the one of page " + std::to_string(page));
        for (int n = 1; n <= kItemsPerPage; ++n)
            if (radio(2 * n - 1)->isChecked() && radio(2 * n)->isChecked())
                fail("row " + std::to_string(n) + " shows both ja and nein");

        if (last_.blocked) {
            const Snapshot now = snapshot();
            if (now != before_)
                fail("a screen under the innermost one took the event: " + difference(before_, now));
        }
        checkRun(open);

        if (std::ranges::find(open, results_) != open.end()) {
            const QStringList shown = kalvorin::test_support::resultLines(s_.Form8());
            if (shown != expectedLines_)
                fail("results show [" + shown.join(" | ").toStdString() + "], the answers give [" +
                     expectedLines_.join(" | ").toStdString() + "]");
        }

        const bool questionnaireOpen = std::ranges::find(open, questionnaire_) != open.end();
        if (questionnaireOpen && !questionnaireWasOpen_) visitCompleted_ = false;
        if (!questionnaireOpen && questionnaireWasOpen_ && !visitCompleted_) ++abandonedRuns_;
        questionnaireWasOpen_ = questionnaireOpen;
        if (open.back() == message_ && !before_.open.empty() && before_.open.back() != message_) ++messages_;
    }

    // The run on screen against the shadow run, fed with the answers shown when the monkey
    // acted; the shadow decides what an accepted page must lead to.
    void checkRun(const std::vector<Form*>& open) {
        const TestRun& run = s_.Form4().run();
        const bool pressedOn = (last_.kind == Kind::Click || last_.kind == Kind::FastHands) &&
                               !last_.blocked && last_.screen == questionnaire_ &&
                               last_.widget == button(questionnaire_, "Button1");
        if (run.pagesAccepted() == shadow_.pagesAccepted()) {
            if (pressedOn && complete(before_.answers))
                fail("\"&weiter\" on a complete page was not accepted");
            if (pressedOn && !complete(before_.answers) && open.back() != message_)
                fail("\"&weiter\" on an incomplete page did not open the message");
        } else if (run.pagesAccepted() == shadow_.pagesAccepted() + 1) {
            if (!complete(before_.answers)) fail("a page with unanswered statements was accepted");
            ++pagesAccepted_;
            const Tallies points =
                kalvorin::test_support::publishedPoints(shadow_.pagesAccepted() + 1, before_.answers);
            for (std::size_t i = 0; i < published_.size(); ++i) published_[i] += points[i];
            const SubmitOutcome outcome = shadow_.submitPage(before_.answers);
            if (std::holds_alternative<NextPage>(outcome)) {
                if (!blank(shownAnswers())) fail("the next page does not start blank");
            } else if (const auto* done = std::get_if<Completed>(&outcome)) {
                if (open.back() != results_) fail("a completed run did not open the results");
                expectedLines_.clear();
                const std::string separator = QLocale::system().decimalPoint().toStdString();
                for (const auto& line : kalvorin::resultLines(done->result, separator))
                    expectedLines_ << QString::fromStdString(line);
                ++completeRuns_;
                visitCompleted_ = true;
            }
        } else if (run.pagesAccepted() == 0 && shadow_.pagesAccepted() == kPageCount) {
            if (std::ranges::find(open, results_) != open.end())
                fail("the run was reset while its results show");
            if (std::ranges::find(open, questionnaire_) != open.end())
                fail("the questionnaire stayed open after its results closed");
            if (!blank(shownAnswers())) fail("the new run does not start on a blank page");
            shadow_.finishRun();
            published_ = {};
        } else {
            fail("the run jumped from " + std::to_string(shadow_.pagesAccepted()) + " to " +
                 std::to_string(run.pagesAccepted()) + " accepted pages");
        }
        if (run.tallies() != published_)
            fail("the tallies differ from what the published key gives the answers");
        for (const Temperament t : kAllTemperaments)
            if (run.tally(t) < 0 || run.tally(t) > entryTotal(t))
                fail("tally of " + std::string(adjective(t)) +
                     " out of bounds: " + std::to_string(run.tally(t)));
    }

    // ---- helpers ---------------------------------------------------------------------------

    bool animatedClickPending() const {
        // An animated press runs on a timer of the button's own and clicks when it ends.
        const auto* dispatcher = QAbstractEventDispatcher::instance();
        for (const Form* form : s_.forms())
            for (auto* b : form->findChildren<QAbstractButton*>())
                if (!dispatcher->registeredTimers(b).isEmpty()) return true;
        return false;
    }

    QRadioButton* radio(int number) const { return kalvorin::test_support::radio(*questionnaire_, number); }

    PageAnswers shownAnswers() const {
        return kalvorin::test_support::page(kalvorin::test_support::shownAnswers(*questionnaire_));
    }

    // The visible screens in chain order: the main screen, then each open modal screen in
    // the order the allowed chains put them.
    std::vector<Form*> openScreens() const {
        std::vector<Form*> open;
        for (Form* f : {main_, about_, questionnaire_, message_, results_, overview_}) {
            if (f->isVisible()) open.push_back(f);
        }
        for (Form* p : profiles_)
            if (p->isVisible()) open.push_back(p);
        return open;
    }

    Snapshot snapshot() const {
        Snapshot snap;
        snap.open = openScreens();
        snap.answers = shownAnswers();
        snap.pagesAccepted = s_.Form4().run().pagesAccepted();
        snap.tallies = s_.Form4().run().tallies();
        snap.resultLines = kalvorin::test_support::resultLines(s_.Form8());
        // Focus on the open screens under the innermost; the innermost's own settles as it is
        // activated.
        for (Form* f : all_)
            snap.focus.push_back(f == innermost() || !f->isVisible() ? nullptr : f->focusWidget());
        return snap;
    }

    std::string difference(const Snapshot& a, const Snapshot& b) const {
        std::string text;
        if (a.open != b.open) text += "open screens " + list(a.open) + " became " + list(b.open) + "; ";
        if (a.answers != b.answers) text += "answers changed; ";
        if (a.pagesAccepted != b.pagesAccepted || a.tallies != b.tallies) text += "the run changed; ";
        if (a.resultLines != b.resultLines) text += "result lines changed; ";
        for (std::size_t i = 0; i < all_.size(); ++i)
            if (a.focus[i] != b.focus[i])
                text += "focus on " + name(all_[i]) + " moved from " +
                        (a.focus[i] ? a.focus[i]->objectName().toStdString() : "nothing") + " to " +
                        (b.focus[i] ? b.focus[i]->objectName().toStdString() : "nothing") + "; ";
        return text;
    }

    std::string name(const Form* f) const { return names_.at(f).toStdString(); }

    std::string windowName(const QWindow* window) const {
        if (!window) return "none";
        for (const Form* f : all_)
            if (f->windowHandle() == window) return name(f);
        return "a window of no screen";
    }

    std::string list(const std::vector<Form*>& forms) const {
        std::string text;
        for (Form* f : forms) text += (text.empty() ? "" : " > ") + name(f);
        return text.empty() ? "(none)" : text;
    }

    std::string describe(const Event& e) const {
        std::string text = "#" + std::to_string(events_) + " ";
        if (e.blocked) text += "[under the innermost] ";
        switch (e.kind) {
            case Kind::Click: text += "click " + e.widget->objectName().toStdString(); break;
            case Kind::ClickAt:
                text += "click at " + std::to_string(e.at.x()) + "," + std::to_string(e.at.y());
                break;
            case Kind::Key: text += std::string("key ") + e.key.name; break;
            case Kind::CloseBox: text += "close box"; break;
            case Kind::Activate: text += "window manager activates it"; break;
            case Kind::FastHands: text += "key Alt+W and at once click Button1"; break;
        }
        return text + " on " + name(e.screen) +
               " (open: " + list(before_.open.empty() ? openScreens() : before_.open) + ")";
    }

    [[noreturn]] void fail(const std::string& what) const {
        std::fprintf(stderr, "\nMONKEY FAILURE (seed %llu, after event %ld of %ld): %s\n",
                     static_cast<unsigned long long>(seed_), events_, target_, what.c_str());
        std::fprintf(stderr, "Events up to it, the last one broke the invariant:\n");
        for (const auto& line : history_) std::fprintf(stderr, "  %s\n", line.c_str());
        std::fprintf(stderr, "Reproduce: kalvorin_monkey %ld %llu\n", events_,
                     static_cast<unsigned long long>(seed_));
        std::fflush(stderr);
        std::_Exit(1);
    }

    ScreenSet& s_;
    const long target_;
    const std::uint64_t seed_;
    Random random_;
    Random activations_;
    Form* main_;
    Form* about_;
    Form* overview_;
    Form* questionnaire_;
    Form* results_;
    Form* message_;
    std::vector<Form*> profiles_;
    std::vector<Form*> all_;
    std::map<const Form*, QString> names_;
    std::vector<std::vector<Form*>> chains_;

    TestRun shadow_;
    Tallies published_{};  // the points of the accepted pages by the published key
    QStringList expectedLines_;
    Event last_{Kind::ClickAt, nullptr};
    Snapshot before_;
    std::deque<std::string> history_;
    int timestamp_ = 0;
    QElapsedTimer waitsForQuit_;
    QElapsedTimer waitsForClick_;
    QElapsedTimer waitsForInput_;
    long events_ = 0;
    bool finished_ = false;
    bool questionnaireWasOpen_ = false;
    bool visitCompleted_ = false;
    int completeRuns_ = 0;
    int abandonedRuns_ = 0;
    int pagesAccepted_ = 0;
    int messages_ = 0;
    int programEnds_ = 0;
    int blockedEvents_ = 0;
    int activationsMade_ = 0;
    bool keyboardDue_ = false;  // a blocked screen was activated; the keyboard is to come back
    QElapsedTimer waitsForKeyboard_;
};

long argumentOr(int argc, char* argv[], int index, const char* variable, long fallback) {
    const char* text = index < argc ? argv[index] : std::getenv(variable);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 0) {
        std::fprintf(stderr, "kalvorin_monkey: not a number: %s\n", text);
        std::exit(2);
    }
    return value;
}

}  // namespace

int main(int argc, char* argv[]) {
    const long events = argumentOr(argc, argv, 1, "KALVORIN_MONKEY_EVENTS", 20000);
    const auto seed = static_cast<std::uint64_t>(argumentOr(argc, argv, 2, "KALVORIN_MONKEY_SEED", 1));
    installQuietMessageHandler();
    const PrivateRuntimeDir runtime;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    const auto app = startApplication(qtArgc, argv);
    ScreenSet screens;
    return Monkey(screens, events, seed).run();
}
