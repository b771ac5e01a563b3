// How the screens live among the desktop's windows: each open screen is transient for the
// screen it was opened from, a blocked screen that gets the keyboard hands it to the screen
// that takes input, and every screen opens inside the available area of its screen.
#include "questionnaire_driver.h"
#include "screens_fixture.h"

#include "qt_printers.h"

#include "keyboard.h"
#include "placement.h"
#include "window_policy.h"

#include <QMargins>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace kit;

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
                kalvorin::test_support::answerFourPages(q, {"jjjjjjjjjjjjjjjjjjjj", "jjjjjjjjjjjjjjjjjjjj",
                                                            "jjjjjjjjjjjjjjjjjjjj", "jjjjjjjjjjjjjjjjjjjj"});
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

// ---- The window policy a screen reports to ------------------------------------------------

// A window policy that writes down what screens tell it, by their names.
class RecordingPolicy final : public WindowPolicy {
public:
    std::vector<std::string> heard;

    void prepare(Form& screen) override { note("prepare", screen); }
    void openOver(Form& screen, Form* opener) override { note("open", screen, opener); }
    void closing(Form& screen, Form* opener) override { note("closing", screen, opener); }
    void closed(Form& screen, Form* opener) override { note("closed", screen, opener); }
    void shown(Form& screen) override { note("shown", screen); }
    // When a screen gets the keyboard is the window system's affair: not compared.
    void activated(Form&) override {}
    void minimisedOrRestored(Form& screen, bool) override { note("minimised or restored", screen); }
    bool newWindowEachOpening() const override { return false; }
    void frameSeen(FrameSpec::Kind, QMargins) override {}
    std::optional<QMargins> seenFrame(std::optional<FrameSpec::Kind>) const override { return std::nullopt; }

private:
    void note(const char* what, const Form& screen, const Form* opener = nullptr) {
        std::string line = std::string(what) + " " + screen.objectName().toStdString();
        if (opener) line += " over " + opener->objectName().toStdString();
        heard.push_back(line);
    }
};

// A screen of the kind, named `name`.
struct NamedScreen : Form {
    NamedScreen(FrameSpec::Kind kind, const char* name)
        : Form({kind, {120, 120}, {240, 160}, Surface::ButtonFace, {kArial, 13}, name, name}) {
        setObjectName(name);
    }
};

// Screens given different policies each report to their own, and a screen given none opens
// and closes all the same: nothing is shared between screens but what they are given.
TEST(WindowPolicyTest, EachScreenReportsToThePolicyItWasGivenAndToNoOther) {
    RecordingPolicy mainPolicy;
    RecordingPolicy overPolicy;
    NamedScreen main(FrameSpec::MainWindow, "Main");
    NamedScreen over(FrameSpec::ToolWindow, "Over");
    NamedScreen alone(FrameSpec::ToolWindow, "Alone");
    main.setWindowPolicy(&mainPolicy);
    over.setWindowPolicy(&overPolicy);

    main.show();
    QApplication::processEvents();
    for (NamedScreen* screen : {&over, &alone}) {
        ModalScript script;
        script.on(screen->objectName().toLatin1().constData(), [](Form& opened) { opened.Close(); });
        script.start();
        screen->ShowModal();
        EXPECT_TRUE(script.done()) << screen->objectName().toStdString();
    }
    main.hide();

    EXPECT_EQ(mainPolicy.heard, (std::vector<std::string>{"prepare Main", "shown Main", "closing Main"}));
    EXPECT_EQ(overPolicy.heard,
              (std::vector<std::string>{"prepare Over", "open Over over Main", "shown Over",
                                        "closing Over over Main", "closed Over over Main"}));
}

// Every screen of the program reports to the one policy its screen set owns.
TEST_F(ScreensTest, EveryScreenReportsToTheWindowPolicyOfItsSet) {
    const WindowPolicy* policy = screens.Form1().windowPolicy();
    ASSERT_NE(policy, nullptr);
    for (const Form* form : screens.forms())
        EXPECT_EQ(form->windowPolicy(), policy) << form->objectName().toStdString();
}

// ---- Placement ---------------------------------------------------------------------------

struct FitCase {
    const char* name;
    QRect frame;
    QRect area;
    QRect fitted;
};

TEST(PlacementTest, AFrameMovesInOnlyAsFarAsItMustAndShrinksToTheArea) {
    const QRect screen(0, 0, 1024, 768);
    const QRect underPanel(0, 32, 1024, 736);
    const QRect rightScreen(1920, 0, 1280, 1024);
    const FitCase cases[] = {
        {"fits: stays", {197, 118, 688, 472}, screen, {197, 118, 688, 472}},
        {"fits exactly", {0, 0, 1024, 768}, screen, {0, 0, 1024, 768}},
        {"reaches out right: moves left", {500, 100, 600, 400}, screen, {424, 100, 600, 400}},
        {"fits a taller screen", {23, 15, 971, 800}, {0, 0, 1024, 900}, {23, 15, 971, 800}},
        {"reaches out below: moves up", {34, 400, 893, 708}, screen, {34, 60, 893, 708}},
        {"above a top panel: moves down", {23, 15, 971, 700}, underPanel, {23, 32, 971, 700}},
        {"left of a second screen", {1900, 10, 400, 300}, rightScreen, {1920, 10, 400, 300}},
        {"too tall: as tall as the area", {23, 15, 971, 800}, underPanel, {23, 32, 971, 736}},
        {"too wide and tall: the area", {50, 50, 1200, 900}, screen, {0, 0, 1024, 768}},
        {"too wide: as wide as the area", {50, 50, 1200, 300}, screen, {0, 50, 1024, 300}},
    };
    for (const auto& c : cases) EXPECT_EQ(fitInto(c.frame, c.area), c.fitted) << c.name;
}

struct ClientCase {
    const char* name;
    QSize wanted;
    QSize room;
    QSize client;
};

TEST(PlacementTest, AWindowTooLargeForTheScreenTakesTheRoomThereIsAndRoomForItsScrollBar) {
    constexpr int kBar = 14;
    const ClientCase cases[] = {
        {"fits", {688, 435}, {1272, 990}, {688, 435}},
        {"fits exactly", {688, 435}, {688, 435}, {688, 435}},
        {"too tall: wider by the bar", {885, 681}, {1016, 573}, {899, 573}},
        {"too tall, no room for the bar", {885, 681}, {890, 573}, {890, 573}},
        {"too wide: taller by the bar", {885, 300}, {632, 453}, {632, 314}},
        {"too tall, then too wide with the bar", {885, 681}, {892, 573}, {892, 573}},
        {"too large both ways", {963, 704}, {632, 453}, {632, 453}},
    };
    for (const auto& c : cases) EXPECT_EQ(clientSizeFor(c.wanted, c.room, kBar), c.client) << c.name;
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

/// The fixed position of a screen where the desktop's general font is the one a run of these
/// tests sets (KALVORIN_TEST_GENERAL_FONT_POINTS): half as far again from the corner at 15 pt.
QPoint fixedPosition(QPoint drawn) {
    const double points = qEnvironmentVariable("KALVORIN_TEST_GENERAL_FONT_POINTS").toDouble();
    if (points == 0 || points == 10) return drawn;
    if (points != 15) throw std::invalid_argument("no expected places for this general font");
    return {int(std::lround(drawn.x() * 1.5)), int(std::lround(drawn.y() * 1.5))};
}

QScrollArea& scrollAreaOf(const Form& form) { return *form.findChild<QScrollArea*>(); }

/// Whether a control lies wholly in the part of its screen's layout that is in view.
bool inView(const Form& form, const QWidget& control) {
    const QWidget* viewport = scrollAreaOf(form).viewport();
    const QRect shown(control.mapTo(viewport, QPoint(0, 0)), control.size());
    return viewport->rect().contains(shown);
}

/// Checks a screen that is open on top against the available area of the screen it is on:
/// its frame lies inside; it keeps its fixed place and size where they fit and scrolls
/// nothing then; else it is as large as the area and every control can be scrolled into view.
void expectWholeInsideTheScreen(Form& form, QPoint fixed) {
    SCOPED_TRACE(form.objectName().toStdString());
    const QRect area = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << "frame " << ::testing::PrintToString(frame);

    const QWidget& content = form.content();
    QScrollArea& scroll = scrollAreaOf(form);
    const QRect client = form.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QSize layout = content.size().grownBy(margins);
    const bool fits = QRect(fixed, layout).intersected(area) == QRect(fixed, layout);
    if (fits) {
        EXPECT_EQ(frame.topLeft(), fixed) << "where the fixed position fits, it stays";
    }
    const bool tall = layout.height() > area.height();
    const bool wide = layout.width() > area.width();
    if (tall) {
        EXPECT_TRUE(scroll.verticalScrollBar()->isVisible());
        EXPECT_EQ(frame.height(), area.height()) << "as tall as the area";
    }
    if (wide) {
        EXPECT_TRUE(scroll.horizontalScrollBar()->isVisible());
        EXPECT_EQ(frame.width(), area.width()) << "as wide as the area";
    }
    if (!tall && !wide) {
        EXPECT_FALSE(scroll.verticalScrollBar()->isVisible());
        EXPECT_FALSE(scroll.horizontalScrollBar()->isVisible());
        EXPECT_EQ(form.size(), content.size()) << "the layout's own size";
    }

    // Every control can be brought fully into view; one wider than the view, its edges.
    const QSize view = scroll.viewport()->size();
    for (QWidget* control : content.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        SCOPED_TRACE(control->objectName().toStdString());
        if (control->width() <= view.width() && control->height() <= view.height()) {
            scroll.ensureWidgetVisible(control, 0, 0);
            EXPECT_TRUE(inView(form, *control));
        } else {
            EXPECT_EQ(scroll.horizontalScrollBar()->maximum(), std::max(0, content.width() - view.width()));
            EXPECT_EQ(scroll.verticalScrollBar()->maximum(), std::max(0, content.height() - view.height()));
        }
    }
    scroll.verticalScrollBar()->setValue(0);
    scroll.horizontalScrollBar()->setValue(0);

    // The focus goes everywhere Tab and Shift+Tab take it, always in view.
    int stops = 0;
    for (const QWidget* w : content.findChildren<QWidget*>()) stops += (w->focusPolicy() & Qt::TabFocus) != 0;
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int i = 0; i <= stops; ++i) {
            press(key);
            const QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(inView(form, *focus)) << focus->objectName().toStdString() << " after " << i + 1
                                              << " x " << QKeySequence(key).toString().toStdString();
        }
    }

    // The mouse wheel and Page Down scroll what does not fit.
    if (tall) {
        QScrollBar& bar = *scroll.verticalScrollBar();
        bar.setValue(0);
        QWidget* viewport = scroll.viewport();
        QWheelEvent wheel(QPointF(1, 1), viewport->mapToGlobal(QPointF(1, 1)), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        EXPECT_GT(bar.value(), 0) << "the wheel scrolls";
        const int wheeled = bar.value();
        if (bar.value() < bar.maximum()) {
            // Page Down on a control that does not take it scrolls the screen.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            EXPECT_GT(bar.value(), wheeled) << "Page Down scrolls";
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
            screens.Form1().activateWindow();
            // Placed once more by its frame, now that that is known: a few turns of the loop.
            settles([] { return false; }, 5);
            expectWholeInsideTheScreen(*form, fixedPosition(c.position));
            continue;
        }
        ModalScript script;
        script.on(c.form, [&](Form& open) {
            expectWholeInsideTheScreen(open, fixedPosition(c.position));
            open.close();
        });
        script.start();
        form->ShowModal();
        EXPECT_TRUE(script.done());
    }
}

// The questionnaire's focus after the message, on the last row, and the next page's first
// row are brought into view.
TEST_F(ScreensTest, TheQuestionnaireShowsTheRowThatGetsTheFocus) {
    bool messaged = false;
    ModalScript script;
    script
        .on("Form4",
            [&](Form& questionnaire) {
                QScrollBar& bar = *scrollAreaOf(questionnaire).verticalScrollBar();
                kalvorin::test_support::answerPage(questionnaire, "jjjjjjjjjjjjjjjjjjj-");
                bar.setValue(0);
                press(Qt::Key_W, Qt::AltModifier);  // "&weiter": the message, row 20 is unanswered
                ASSERT_TRUE(messaged);
                ASSERT_TRUE(QTest::qWaitFor([&] { return questionnaire.isActiveWindow(); }));
                EXPECT_EQ(focused(), "RadioButton39");
                EXPECT_TRUE(inView(questionnaire, *QApplication::focusWidget()))
                    << "the row the message is about";
                press(Qt::Key_Right);
                bar.setValue(bar.maximum());
                press(Qt::Key_Return);  // the next page
                EXPECT_EQ(focused(), "RadioButton1");
                EXPECT_TRUE(inView(questionnaire, *QApplication::focusWidget()))
                    << "the next page's first row";
                questionnaire.close();
            })
        .on("Form9", [&](Form& message) {
            messaged = true;
            message.close();
        });
    script.start();
    clickButton(screens.Form1(), "Button4");
    EXPECT_TRUE(script.done());
}

}  // namespace
