/*
 * Walks the screens by mouse and keyboard and checks which one is modal, what is visible and when
 * the event loop ends. Where a click opens a modal screen, the script is started first: the click
 * returns once that screen has closed, so the steps run during the click and the checks after it
 * see the end state.
 */
#include "screens_fixture.h"

#include <QTimer>

using namespace kit;

namespace {

TEST_F(ScreensTest, StartUpCreatesEveryScreenInOrderAndShowsOnlyTheMainScreen) {
    QStringList created;
    for (const Form* form : screens.forms()) created << form->objectName();
    EXPECT_EQ(created.join(' ').toStdString(),
              "Form1 Form2 Form3 Form4 Form8 Form9 Form10 Form11 Form12 Form13");

    QStringList visible;
    // The list holds hidden windows too. A visible one without a name would still add a space to
    // the joined text and fail the comparison.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) visible << w->objectName();
    EXPECT_EQ(visible.join(' ').toStdString(), "Form1");
    EXPECT_EQ(activeModalName(), "");
}

struct OpenCase {
    const char* button;
    const char* screen;
};

TEST_F(ScreensTest, MainScreenButtonsOpenTheirScreensModallyAndReturn) {
    const OpenCase cases[] = {
        {"Button1", "Form3"}, {"Button5", "Form3"}, {"Button4", "Form4"}, {"Button3", "Form2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        bool opened = false;
        ModalScript script;
        script.on(c.screen, [&](Form& screen) {
            opened = true;
            // The main screen is blocked: its own quit button does nothing now.
            clickButton(screens.Form1(), "Button6");
            EXPECT_TRUE(screens.Form1().isVisible());
            EXPECT_EQ(activeModalName(), c.screen);
            screen.close();  // the close box
        });
        script.start();
        clickButton(screens.Form1(), c.button);
        // An empty script alone does not prove this, since giving up on a screen empties it as
        // well; the flag shows that the action ran.
        EXPECT_TRUE(opened);
        EXPECT_TRUE(script.done());
        EXPECT_EQ(activeModalName(), "");
        EXPECT_TRUE(screens.Form1().isVisible());
    }
}

TEST_F(ScreensTest, AboutBoxClosesWithOk) {
    ModalScript script;
    script.on("Form2", [](Form& about) { clickButton(about, "Button1"); });
    script.start();
    clickButton(screens.Form1(), "Button3");
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(screens.Form2().isVisible());
}

TEST_F(ScreensTest, OverviewButtonsOpenTheProfileNamedOnThem) {
    const OpenCase cases[] = {
        {"Button1", "Form10"}, {"Button4", "Form13"}, {"Button2", "Form12"}, {"Button3", "Form11"}};
    ModalScript script;
    script.on("Form3", [&](Form& overview) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button);
            // The button text carries a mnemonic mark: "&sanguinisch" becomes "sanguinisch", which
            // the profile's label has to start with.
            const QString adjective = overview.findChild<QPushButton*>(c.button)->text().remove('&');
            // The outer step is still running here, so the profile gets a script of its own, whose
            // polls run in the profile's loop while the click below blocks.
            ModalScript inner;
            inner.on(c.screen, [&](Form& profile) {
                EXPECT_TRUE(profile.findChild<QLabel*>("Label1")->text().startsWith(adjective));
                EXPECT_TRUE(profile.windowTitle().contains(adjective));
                profile.close();
            });
            inner.start();
            clickButton(overview, c.button);
            EXPECT_TRUE(inner.done());
            EXPECT_EQ(activeModalName(), "Form3");
        }
        clickButton(overview, "Button6");
    });
    script.start();
    clickButton(screens.Form1(), "Button5");
    EXPECT_TRUE(script.done());
    EXPECT_EQ(activeModalName(), "");
}

TEST_F(ScreensTest, QuitButtonAndCloseBoxEndTheEventLoopWithZero) {
    for (const bool viaButton : {true, false}) {
        // The first pass leaves the window closed, so the second has to show it again.
        screens.Form1().show();
        // Queued before exec() and run once its loop is turning, since exec() blocks until the
        // program quits.
        QTimer::singleShot(0, [&] {
            if (viaButton)
                clickButton(screens.Form1(), "Button6");
            else
                screens.Form1().close();
        });
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(screens.Form1().isVisible());
    }
}

TEST_F(ScreensTest, EscapeDoesNotCloseTheMainScreen) {
    QTest::keyClick(&screens.Form1(), Qt::Key_Escape);
    EXPECT_TRUE(screens.Form1().isVisible());
}

}  // namespace
