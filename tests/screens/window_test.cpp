// How the screens live among the desktop's windows: each open screen is transient for the
// screen it was opened from, a blocked screen that gets the keyboard hands it to the screen
// that takes input, and every screen opens inside the available area of its screen.
#include "questionnaire_driver.h"
#include "screens_fixture.h"

#include "qt_printers.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <iostream>

namespace {

QWindow* transientParentOf(const Form& screen) {
    return screen.windowHandle() ? screen.windowHandle()->transientParent() : nullptr;
}

/// Runs the event loop until `done` holds, for at most `rounds` turns: window activation on
/// the headless platform takes a few turns of the loop, not any particular time.
bool settles(const std::function<bool()>& done, int rounds = 50) {
    for (int i = 0; i < rounds && !done(); ++i) QApplication::processEvents();
    return done();
}

/// Each screen of a chain, innermost last, against the opener the window system knows.
void expectChain(std::initializer_list<Form*> chain) {
    const Form* opener = nullptr;
    for (Form* screen : chain) {
        SCOPED_TRACE(screen->objectName().toStdString());
        EXPECT_EQ(screen->opener(), opener);
        EXPECT_EQ(transientParentOf(*screen), opener ? opener->windowHandle() : nullptr);
        opener = screen;
    }
}

TEST_F(ScreensTest, EveryOpenScreenIsTransientForTheScreenItWasOpenedFrom) {
    Form* main = &screens.Form1();
    Form* questionnaire = &screens.Form4();
    Form* results = &screens.Form8();
    Form* overview = &screens.Form3();
    Form* profile = &screens.Form12();
    int checked = 0;
    ModalScript script;
    script
        .on("Form4",
            [&](Form& q) {
                expectChain({main, questionnaire});
                clickButton(q, "Button1");  // an empty page: the message
                for (int page = 1; page <= 4; ++page) {
                    kalvorin::test_support::answerPage(q, "jjjjjjjjjjjjjjjjjjjj");
                    clickButton(q, "Button1");
                }
            })
        .on("Form9",
            [&](Form& message) {
                expectChain({main, questionnaire, &screens.Form9()});
                ++checked;
                clickButton(message, "Button1");
            })
        .on("Form8",
            [&](Form& r) {
                expectChain({main, questionnaire, results});
                EXPECT_EQ(screens.Form9().opener(), nullptr) << "a closed screen keeps no opener";
                EXPECT_EQ(transientParentOf(screens.Form9()), nullptr);
                ++checked;
                clickButton(r, "Button1");  // "Stärken + Schwächen"
                clickButton(r, "Button2");  // "beenden"
            })
        .on("Form3",
            [&](Form& o) {
                expectChain({main, questionnaire, results, overview});
                ++checked;
                clickButton(o, "Button2");  // "&phlegmatisch"
                clickButton(o, "Button6");
            })
        .on("Form12", [&](Form& p) {
            expectChain({main, questionnaire, results, overview, profile});
            ++checked;
            p.close();
        });
    script.start();
    clickButton(*main, "Button4");
    EXPECT_TRUE(script.done());
    EXPECT_EQ(checked, 4);
    for (Form* form : screens.forms()) {
        SCOPED_TRACE(form->objectName().toStdString());
        EXPECT_EQ(form->opener(), nullptr);
        EXPECT_EQ(transientParentOf(*form), nullptr);
    }

    // The overview opened from the main screen now stands over the main screen.
    ModalScript again;
    again
        .on("Form3",
            [&](Form& o) {
                expectChain({main, overview});
                clickButton(o, "Button2");
                clickButton(o, "Button6");
            })
        .on("Form12", [&](Form& p) {
            expectChain({main, overview, profile});
            p.close();
        });
    again.start();
    clickButton(*main, "Button5");
    EXPECT_TRUE(again.done());
}

struct ActivationCase {
    const char* name;
    const char* reached;  // the blocked screen the user reaches
    bool minimised;       // the screen that takes input was minimised first
    bool restored;        // the blocked screen is restored from minimised (its task bar entry)
};

TEST_F(ScreensTest, ABlockedScreenThatIsReachedBringsTheScreenThatTakesInputForward) {
    const ActivationCase cases[] = {
        {"the main screen gets the keyboard", "Form1", false, false},
        {"the overview gets the keyboard", "Form3", false, false},
        {"the main screen gets the keyboard, the profile minimised", "Form1", true, false},
        {"the overview gets the keyboard, the profile minimised", "Form3", true, false},
        {"the main screen is restored, the profile minimised", "Form1", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool broughtBack = false;
        ModalScript script;
        script
            .on("Form3",
                [&](Form& overview) {
                    clickButton(overview, "Button4");  // opens the profile, and returns when it closes
                    overview.close();
                })
            .on("Form13", [&](Form& profile) {
                Form* const chain[] = {&screens.Form1(), &screens.Form3(), &profile};
                Form* reached = c.reached == QLatin1String("Form1") ? chain[0] : chain[1];
                if (c.minimised) {
                    // The program goes down as a whole.
                    profile.setWindowState(profile.windowState() | Qt::WindowMinimized);
                    EXPECT_TRUE(settles([&] { return std::ranges::all_of(chain, &QWidget::isMinimized); }));
                }
                if (c.restored)
                    reached->setWindowState(reached->windowState() & ~Qt::WindowMinimized);
                else
                    reached->activateWindow();
                broughtBack = settles([&] {
                    return profile.isActiveWindow() && std::ranges::none_of(chain, &QWidget::isMinimized);
                });
                EXPECT_EQ(activeModalName(), "Form13");
                profile.close();
            });
        script.start();
        clickButton(screens.Form1(), "Button5");
        EXPECT_TRUE(script.done());
        EXPECT_TRUE(broughtBack);
    }
}

// ---- Placement ---------------------------------------------------------------------------

struct FitCase {
    const char* name;
    QRect frame;
    QRect area;
    bool resizable;
    QRect fitted;
};

TEST(PlacementTest, AFrameMovesInOnlyAsFarAsItMust) {
    const QRect screen(0, 0, 1024, 768);
    const QRect underPanel(0, 32, 1024, 736);
    const QRect rightScreen(1920, 0, 1280, 1024);
    const FitCase cases[] = {
        {"fits: stays", {197, 118, 688, 472}, screen, false, {197, 118, 688, 472}},
        {"fits exactly", {0, 0, 1024, 768}, screen, false, {0, 0, 1024, 768}},
        {"reaches out right: moves left", {500, 100, 600, 400}, screen, false, {424, 100, 600, 400}},
        {"fits a taller screen", {23, 15, 971, 800}, {0, 0, 1024, 900}, false, {23, 15, 971, 800}},
        {"reaches out below: moves up", {34, 400, 893, 708}, screen, false, {34, 60, 893, 708}},
        {"above a top panel: moves down", {23, 15, 971, 700}, underPanel, false, {23, 32, 971, 700}},
        {"left of a second screen", {1900, 10, 400, 300}, rightScreen, false, {1920, 10, 400, 300}},
        {"too tall, fixed size: top edge kept", {23, 15, 971, 800}, underPanel, false, {23, 32, 971, 800}},
        {"too tall, sizeable: shrinks", {23, 15, 971, 800}, underPanel, true, {23, 32, 971, 736}},
        {"too wide and tall, sizeable", {50, 50, 1200, 900}, screen, true, {0, 0, 1024, 768}},
        {"too wide, fixed size: left edge kept", {50, 50, 1200, 300}, screen, false, {0, 50, 1200, 300}},
    };
    for (const auto& c : cases) EXPECT_EQ(fitInto(c.frame, c.area, c.resizable), c.fitted) << c.name;
}

// The fixed positions, written out here on their own.
struct PositionCase {
    const char* form;
    QPoint position;
};

const PositionCase kPositions[] = {
    {"Form1", {197, 118}}, {"Form2", {321, 235}}, {"Form3", {188, 135}}, {"Form4", {34, 26}},
    {"Form8", {260, 157}}, {"Form9", {358, 301}}, {"Form10", {33, 45}},  {"Form11", {23, 15}},
    {"Form12", {50, 26}},  {"Form13", {63, 31}},
};

constexpr int kPanel = 32;

/// Checks a screen that is open on top against the available area of the screen it is on.
void expectInsideTheScreen(Form& form, QPoint fixed) {
    SCOPED_TRACE(form.objectName().toStdString());
    const QRect area = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    const bool fits = QRect(fixed, frame.size()).intersected(area) == QRect(fixed, frame.size());
    if (fits) {
        EXPECT_EQ(frame.topLeft(), fixed) << "where the fixed position fits, it stays";
    } else {
        EXPECT_GE(frame.top(), area.top());
        EXPECT_GE(frame.left(), area.left());
        if (frame.width() <= area.width()) {
            EXPECT_LE(frame.right(), area.right());
        }
        if (frame.height() <= area.height()) {
            EXPECT_LE(frame.bottom(), area.bottom());
        }
    }
    // From a 1024 x 768 screen on, less a panel of the usual size, the whole window and
    // every button are in reach.
    if (area.width() >= 1024 && area.height() >= 768 - kPanel) {
        EXPECT_TRUE(area.contains(frame)) << "frame " << ::testing::PrintToString(frame);
        for (const QPushButton* button : form.findChildren<QPushButton*>()) {
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(area.contains(onScreen) && form.rect().contains(button->geometry()))
                << button->objectName().toStdString() << " at " << ::testing::PrintToString(onScreen);
        }
    }
}

TEST_F(ScreensTest, EveryScreenOpensInsideTheAvailableAreaOfItsScreen) {
    const QRect area = screens.Form1().screen()->availableGeometry();
    std::cout << "available area " << ::testing::PrintToString(area) << " at scale "
              << screens.Form1().devicePixelRatioF() << '\n';
    for (const auto& c : kPositions) {
        Form* form = nullptr;
        for (Form* f : screens.forms())
            if (f->objectName() == QLatin1String(c.form)) form = f;
        ASSERT_NE(form, nullptr) << c.form;
        if (form == &screens.Form1()) {
            expectInsideTheScreen(*form, c.position);
            continue;
        }
        ModalScript script;
        script.on(c.form, [&](Form& open) {
            expectInsideTheScreen(open, c.position);
            open.close();
        });
        script.start();
        form->ShowModal();
        EXPECT_TRUE(script.done());
    }
}

}  // namespace
