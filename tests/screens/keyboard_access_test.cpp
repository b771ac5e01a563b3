// The test taken with the keyboard alone, and what a screen reader is told.
#include "keyboard.h"
#include "questionnaire_driver.h"
#include "screens_fixture.h"

#include "item_bank.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollArea>

#include <iostream>
#include <tuple>

using namespace kit;

namespace {

/// Answers the page on display by keyboard: space for "ja", the right arrow for "nein",
/// Tab to the next row; '-' leaves a row out.
void answerByKeyboard(std::string_view twenty) {
    for (std::size_t i = 0; i < twenty.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        EXPECT_TRUE(focused() == QStringLiteral("RadioButton%1").arg(2 * row - 1) ||
                    focused() == QStringLiteral("RadioButton%1").arg(2 * row))
            << "row " << row << " has not the focus but " << focused().toStdString();
        if (twenty[i] == 'j') press(Qt::Key_Space);
        if (twenty[i] == 'n') press(Qt::Key_Right);
        press(Qt::Key_Tab);
    }
    EXPECT_EQ(focused(), "Button1") << "Tab after the last row reaches \"weiter\"";
}

TEST_F(ScreensTest, TheWholeTestCanBeTakenWithTheKeyboardAlone) {
    const auto& pages = kalvorin::test_support::kExamplePages;
    int messages = 0;
    QStringList lines;
    ModalScript script;
    script
        .on("Form4",
            [&](Form&) {
                // An incomplete page: the message closes with Enter, then with Escape.
                answerByKeyboard("jjjjjjjjjjjjjjjjjjj-");
                pressMnemonic(Qt::Key_W, [&] { return messages == 1 && activeModalName() == "Form4"; });
                pressMnemonic(Qt::Key_W, [&] { return messages == 2 && activeModalName() == "Form4"; });
                EXPECT_EQ(screens.Form4().findChild<QLabel*>("Label22")->text(), "1 von 4");
                // The focus is back on row 20, the one left out; answer it.
                EXPECT_EQ(focused(), "RadioButton39");
                press(Qt::Key_Up);
                EXPECT_EQ(focused(), "RadioButton37");
                press(Qt::Key_Down);
                press(Qt::Key_Right);
                EXPECT_TRUE(screens.Form4().findChild<QRadioButton*>("RadioButton40")->isChecked());
                press(Qt::Key_Left);
                EXPECT_TRUE(screens.Form4().findChild<QRadioButton*>("RadioButton39")->isChecked());
                const auto* indicator = screens.Form4().findChild<QLabel*>("Label22");
                pressMnemonic(Qt::Key_W, [&] { return indicator->text() == "2 von 4"; });
                EXPECT_EQ(focused(), "RadioButton1") << "a new page starts at its first row";

                for (int page = 2; page <= 4; ++page) {
                    answerByKeyboard(pages[page - 1]);
                    pressMnemonic(Qt::Key_W, [&] {
                        return page < 4 ? indicator->text() == QStringLiteral("%1 von 4").arg(page + 1)
                                        : !screens.Form4().isVisible();
                    });
                }
            })
        .on("Form9",
            [&](Form&) {
                ++messages;
                press(Qt::Key_Return);
            })
        .on("Form9",
            [&](Form&) {
                ++messages;
                press(Qt::Key_Escape);
            })
        .on("Form8", [&](Form&) {
            lines = kalvorin::test_support::resultLines(screens.Form8());
            press(Qt::Key_Escape);  // keeps the result on screen
            QApplication::processEvents();
            EXPECT_EQ(activeModalName(), "Form8");
            press(Qt::Key_Backtab);  // from the heading back to "beenden"
            EXPECT_EQ(focused(), "Button2");
            press(Qt::Key_Space);
        });
    script.start();
    screens.Form1().activateWindow();
    QApplication::processEvents();
    pressMnemonic(Qt::Key_T, [&] { return script.done() && activeModalName().isEmpty(); });  // "zum &Test"

    // Page 1 went in as nineteen "ja" and a "ja" in row 20, pages 2 to 4 as the example's.
    EXPECT_EQ(lines, QStringList(
                         {"38 % phlegmatisch", "47 % sanguinisch", "35 % cholerisch", "64 % melancholisch"}));
    EXPECT_FALSE(screens.Form4().isVisible());
}

// "j" and "n" answer and go on: Alt+T, one key per statement and Alt+W per page take the
// whole test, 85 keys from the main screen to the results.
TEST_F(ScreensTest, JAndNTakeTheTestInEightyFiveKeys) {
    const auto& pages = kalvorin::test_support::kExamplePages;
    int presses = 0;
    const auto count = [&](Qt::Key key) {
        press(key);
        ++presses;
    };
    QStringList lines;
    ModalScript script;
    script
        .on("Form4",
            [&](Form& questionnaire) {
                const auto* indicator = questionnaire.findChild<QLabel*>("Label22");
                for (int page = 1; page <= 4; ++page) {
                    for (const char answer : std::string_view(pages[page - 1]))
                        count(answer == 'j' ? Qt::Key_J : Qt::Key_N);
                    EXPECT_EQ(focused(), "Button1") << "the last answer goes on to \"weiter\"";
                    EXPECT_EQ(kalvorin::test_support::shownAnswers(questionnaire), pages[page - 1]);
                    ++presses;
                    pressMnemonic(Qt::Key_W, [&] {
                        return page < 4 ? indicator->text() == QStringLiteral("%1 von 4").arg(page + 1)
                                        : !questionnaire.isVisible();
                    });
                }
            })
        .on("Form8", [&](Form& results) {
            lines = kalvorin::test_support::resultLines(screens.Form8());
            results.close();
        });
    script.start();
    screens.Form1().activateWindow();
    QApplication::processEvents();
    ++presses;
    pressMnemonic(Qt::Key_T, [&] { return script.done() && activeModalName().isEmpty(); });  // "zum &Test"

    EXPECT_EQ(presses, 85);
    EXPECT_EQ(lines, QStringList(
                         {"33 % phlegmatisch", "58 % sanguinisch", "41 % cholerisch", "49 % melancholisch"}));
}

TEST_F(ScreensTest, RowsAndTheMessageTellAScreenReaderWhatTheyAre) {
    Form& questionnaire = screens.Form4();
    // Each row says its statement and its place, as the focus enters it; the first, the page
    // first. A statement with a full stop of its own (7) gets no second one.
    const std::tuple<int, QString, QString> rows[] = {
        {1, "Seite 1 von 4. ", ". 1 von 20."}, {7, "", " 7 von 20."}, {20, "", ". 20 von 20."}};
    for (const auto& [n, before, after] : rows) {
        SCOPED_TRACE(n);
        const QString statement = QString::fromUtf8(std::string(kalvorin::itemText(1, n)));
        const auto* yes = kalvorin::test_support::radio(questionnaire, 2 * n - 1);
        const auto* no = kalvorin::test_support::radio(questionnaire, 2 * n);
        for (const auto& [button, name, key] : {std::tuple{yes, "ja", "j"}, std::tuple{no, "nein", "n"}}) {
            QAccessibleInterface* a =
                QAccessible::queryAccessibleInterface(const_cast<QRadioButton*>(button));
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->role(), QAccessible::RadioButton);
            EXPECT_EQ(a->text(QAccessible::Name), name);
            EXPECT_EQ(a->text(QAccessible::Description), "");  // the row says where it is
            // The key that answers, where screen readers look for it: the press action's binding.
            QAccessibleActionInterface* actions = a->actionInterface();
            ASSERT_NE(actions, nullptr);
            EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                      QStringList{key});
            EXPECT_TRUE(a->state().checkable);
        }
        auto* box = questionnaire.findChild<QGroupBox*>(QStringLiteral("GroupBox%1").arg(n));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
                  before + statement + after);
    }

    // The message is an alert that carries its text once: as its label, not also as its
    // description, which screen readers would read a second time.
    QAccessibleInterface* message = QAccessible::queryAccessibleInterface(&screens.Form9());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->role(), QAccessible::AlertMessage);
    EXPECT_EQ(message->text(QAccessible::Name), "Mitteilung");
    QStringList texts{message->text(QAccessible::Description)};
    for (int i = 0; i < message->childCount(); ++i) texts << message->child(i)->text(QAccessible::Name);
    EXPECT_EQ(texts.filter("Kreuzen Sie bitte bei jeder Frage JA oder NEIN an !").size(), 1)
        << texts.join(" | ").toStdString();
}

/// The name of the questionnaire's row box `n` (1 to 20): what is said as the focus enters it.
QString rowName(const Form& questionnaire, int n) {
    auto* box = questionnaire.findChild<QGroupBox*>(QStringLiteral("GroupBox%1").arg(n));
    return QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
}

QString statement(int item) { return QString::fromUtf8(std::string(kalvorin::itemText(1, item))); }

/// What a row of page 1 says as the focus enters it: its statement, closed by a full stop
/// where it has none, and its place.
QString said(int item) {
    QString text = statement(item);
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    return text + QStringLiteral(" %1 von 20.").arg(item);
}

struct ArrivalCase {
    const char* name;
    int opening;                // 1: the first opening of the questionnaire, 2: the second
    std::function<void()> act;  // on the open questionnaire
    int row;                    // the row the focus is on afterwards
    bool saysThePage;           // its name starts with "Seite 1 von 4. "
    int plainRow;               // a row the focus left, which says its statement alone again
};

// Wherever a listener arrives on a page other than by moving within it (the questionnaire
// opens or reopens, the message closes), the row the focus lands on says the page first;
// moving on, rows say their statement alone. The instruction is heard without its dots,
// with the answering keys the first time the questionnaire opens only.
TEST_F(ScreensTest, ThePageIsHeardOnEveryArrivalAndTheKeysOnce) {
    const auto closeMessage = [] {
        ModalScript message;
        message.on("Form9", [](Form&) { press(Qt::Key_Escape); });
        message.start();
        pressMnemonic(Qt::Key_W, [&] { return message.done() && activeModalName() == "Form4"; });
    };
    const ArrivalCase cases[] = {
        {"the test opens on row 1", 1, [] {}, 1, true, 0},
        {"j answers rows 1 to 9 and goes on", 1,
         [] {
             for (int i = 1; i <= 9; ++i) press(Qt::Key_J);
         },
         10, false, 1},
        {"reopened with Alt+T: on the first open row", 2, [] {}, 10, true, 1},
        {"up moves within the page", 2, [] { press(Qt::Key_Up); }, 9, false, 10},
        {"back from the message: on the first open row", 2, closeMessage, 10, true, 9},
        {"n moves on within the page", 2, [] { press(Qt::Key_N); }, 11, false, 10},
    };
    QStringList openings;
    const auto walk = [&](int opening) {
        return [&, opening](Form& questionnaire) {
            openings << QAccessible::queryAccessibleInterface(&questionnaire)->text(QAccessible::Description);
            for (const auto& c : cases) {
                if (c.opening != opening) continue;
                SCOPED_TRACE(c.name);
                c.act();
                EXPECT_EQ(focused(), QStringLiteral("RadioButton%1").arg(2 * c.row - 1));
                EXPECT_EQ(rowName(questionnaire, c.row),
                          c.saysThePage ? "Seite 1 von 4. " + said(c.row) : said(c.row));
                if (c.plainRow) {
                    EXPECT_EQ(rowName(questionnaire, c.plainRow), said(c.plainRow));
                }
            }
            questionnaire.close();
        };
    };
    ModalScript first;
    first.on("Form4", walk(1));
    first.start();
    clickButton(screens.Form1(), "Button4");
    EXPECT_TRUE(first.done());
    ModalScript second;
    second.on("Form4", walk(2));
    second.start();
    screens.Form1().activateWindow();
    pressMnemonic(Qt::Key_T, [&] { return second.done() && activeModalName().isEmpty(); });  // "zum &Test"
    EXPECT_EQ(openings,
              QStringList({"Kreuzen Sie bitte ja oder nein an. Die Taste J antwortet ja, die Taste N "
                           "nein, und beide gehen weiter zur nächsten Frage.",
                           "Kreuzen Sie bitte ja oder nein an."}));
}

// On a screen too small for the questionnaire (1024 x 600 at scale 2 leaves about 500 x 270
// for it), the keyboard scrolls the layout sideways too: the focused answer and its row's
// statement are in view, the statement whole wherever the view is wide enough for both.
TEST_F(ScreensTest, TheFocusedStatementIsKeptInViewSideways) {
    ModalScript script;
    script.on("Form4", [&](Form& questionnaire) {
        questionnaire.resize(500, 270);
        QApplication::processEvents();
        auto* scroll = questionnaire.findChild<QScrollArea*>("ScrollArea");
        ASSERT_NE(scroll, nullptr);
        const QWidget* view = scroll->viewport();
        int whole = 0;
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE(n);
            if (n > 1) press(Qt::Key_Down);
            QApplication::processEvents();
            const auto* line = questionnaire.findChild<QLabel*>(QStringLiteral("Label%1").arg(n));
            const QWidget* answer = QApplication::focusWidget();
            const QRect shown(line->mapTo(view, QPoint(0, 0)), line->size());
            const QRect focus(answer->mapTo(view, QPoint(0, 0)), answer->size());
            EXPECT_TRUE(view->rect().contains(focus)) << "the focus is out of view";
            EXPECT_TRUE(view->rect().contains(QPoint(shown.left(), shown.center().y())))
                << "the statement's start is out of view";
            if (shown.right() - focus.left() + 8 < view->width()) {
                EXPECT_TRUE(view->rect().contains(shown)) << "the statement is cut";
                ++whole;
            }
        }
        std::cout << "statements seen whole in a view " << view->width() << " px wide: " << whole
                  << " of 20\n";
        questionnaire.close();
    });
    script.start();
    clickButton(screens.Form1(), "Button4");
    EXPECT_TRUE(script.done());
}

// A flat review reads what the screen shows, row by row: the statements are there beside
// their rows (not on the focus's way), and the instruction without its dots.
TEST_F(ScreensTest, AFlatReviewOfTheQuestionnaireReadsTheStatements) {
    Form& questionnaire = screens.Form4();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&questionnaire);
    QStringList texts;
    for (int i = 0; i < window->childCount(); ++i)
        if (window->child(i)->role() == QAccessible::StaticText)
            texts << window->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(texts.contains("Kreuzen Sie bitte ja oder nein an.")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("ja"));
    EXPECT_TRUE(texts.contains("nein"));
    for (int n = 1; n <= 20; ++n) EXPECT_TRUE(texts.contains(statement(n))) << n;
}

}  // namespace

namespace {

// Alt+W and, at once, a mouse click on "&weiter" on the last page: the first turns it and
// the second must find the questionnaire closed and do nothing, also a moment later.
TEST_F(ScreensTest, AClickArrivingAfterItsScreenClosedIsIgnored) {
    int messages = 0;
    ModalScript script;
    script
        .on("Form4",
            [&](Form& q) {
                for (int page = 1; page <= 4; ++page) {
                    kalvorin::test_support::answerPage(q, "nnnnnnnnnnnnnnnnnnnn");
                    if (page < 4) clickButton(q, "Button1");
                }
                press(Qt::Key_W, Qt::AltModifier);
                clickButton(q, "Button1");
            })
        .on("Form8", [](Form& results) { results.close(); });
    ModalScript message;
    message.on("Form9", [&](Form& m) {
        ++messages;
        m.close();
    });
    script.start();
    clickButton(screens.Form1(), "Button4");
    EXPECT_TRUE(script.done());
    message.start();
    // Until the animated press of Alt+W has ended and clicked, however long the machine takes.
    const auto pressAnimated = [&] {
        const auto* dispatcher = QAbstractEventDispatcher::instance();
        for (const Form* form : screens.forms())
            for (auto* button : form->findChildren<QAbstractButton*>())
                if (!dispatcher->registeredTimers(button).isEmpty()) return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pressAnimated(); }, 60000));
    QApplication::processEvents();
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(activeModalName(), "");
    EXPECT_FALSE(screens.Form4().isVisible());
    EXPECT_EQ(screens.Form4().run().pagesAccepted(), 0);
}

}  // namespace
