// The road of one test through the real screens: clicks on the radio buttons and "&weiter".
#include "questionnaire_driver.h"
#include "screens_fixture.h"
#include "worked_runs.h"

#include "item_bank.h"

#include <QRadioButton>

#include <array>
#include <string_view>

using namespace kit;

namespace {

using kalvorin::test_support::answerFourPages;
using kalvorin::test_support::answerPage;
using kalvorin::test_support::radio;
using kalvorin::test_support::resultLines;
using kalvorin::test_support::shownAnswers;

QString indicator(Form& questionnaire) { return questionnaire.findChild<QLabel*>("Label22")->text(); }

bool showsStatementsOf(Form& questionnaire, int page) {
    for (int n = 1; n <= 20; ++n)
        if (questionnaire.findChild<QLabel*>(QStringLiteral("Label%1").arg(n))->text() !=
            QString::fromUtf8(std::string(kalvorin::itemText(page, n))))
            return false;
    return true;
}

const std::string kNone(20, '-');

// The decimal separator of the result lines under each regional setting the tests run in,
// written out: the locale variables of the environment (unset and empty alike) and the
// separator. Qt reads them whether or not the locale is generated on the machine. Swiss German
// writes a full stop; a locale of C, or none named, gives the full stop of Qt's C locale.
struct RegionalSetting {
    const char* name;
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    QChar separator;
};
constexpr RegionalSetting kRegionalSettings[] = {
    {"German", "", "", "de_DE.UTF-8", u','},
    {"US English", "", "", "en_US.UTF-8", u'.'},
    {"Swiss German", "", "", "de_CH.UTF-8", u'.'},
    {"LC_ALL before LANG", "de_DE.UTF-8", "", "en_US.UTF-8", u','},
    {"LC_NUMERIC before LANG", "", "en_GB.UTF-8", "de_DE.UTF-8", u'.'},
    {"C", "", "", "C", u'.'},
    {"none named", "", "", "", u'.'},
};

/// The row of kRegionalSettings that this process's environment is; fails the test where none is.
const RegionalSetting* regionalSetting() {
    const QString lcAll = qEnvironmentVariable("LC_ALL");
    const QString lcNumeric = qEnvironmentVariable("LC_NUMERIC");
    const QString lang = qEnvironmentVariable("LANG");
    for (const auto& setting : kRegionalSettings)
        if (lcAll == QLatin1String(setting.lcAll) && lcNumeric == QLatin1String(setting.lcNumeric) &&
            lang == QLatin1String(setting.lang))
            return &setting;
    ADD_FAILURE() << "no regional setting written out for LC_ALL=" << lcAll.toStdString()
                  << " LC_NUMERIC=" << lcNumeric.toStdString() << " LANG=" << lang.toStdString()
                  << ": run the tests through CTest, or add a row to kRegionalSettings";
    return nullptr;
}

class QuestionnaireTest : public ScreensTest {
protected:
    /// Opens the questionnaire from the main screen, runs `inQuestionnaire` in it, and lets
    /// `script` drive the screens opened from there.
    void withQuestionnaire(ModalScript& script, const std::function<void(Form&)>& inQuestionnaire) {
        ModalScript open;
        open.on("Form4", [&](Form& f) {
            script.start();
            inQuestionnaire(f);
        });
        open.start();
        clickButton(screens.Form1(), "Button4");
        EXPECT_TRUE(open.done());
        EXPECT_TRUE(script.done());
    }

    /// Takes a whole run from the main screen and returns the result lines.
    QStringList completeRun(const std::array<std::string_view, 4>& pages) {
        QStringList lines;
        ModalScript script;
        script.on("Form8", [&](Form& results) {
            lines = resultLines(screens.Form8());
            clickButton(results, "Button2");
        });
        withQuestionnaire(script, [&](Form& q) { answerFourPages(q, pages); });
        return lines;
    }
};

const std::array<std::string_view, 4> kAllYes = {"jjjjjjjjjjjjjjjjjjjj", "jjjjjjjjjjjjjjjjjjjj",
                                                 "jjjjjjjjjjjjjjjjjjjj", "jjjjjjjjjjjjjjjjjjjj"};
const std::array<std::string_view, 4> kAllNo = {"nnnnnnnnnnnnnnnnnnnn", "nnnnnnnnnnnnnnnnnnnn",
                                                "nnnnnnnnnnnnnnnnnnnn", "nnnnnnnnnnnnnnnnnnnn"};

class WorkedRunTest : public QuestionnaireTest,
                      public ::testing::WithParamInterface<kalvorin::test_support::WorkedRun> {};

// Each worked run through the screens, twice in a row: the results screen shows its four lines,
// and the second run starts over from nothing.
TEST_P(WorkedRunTest, ShowsItsResultLines) {
    const auto& run = GetParam();
    // The lines are written with a decimal comma; the screens use the separator of the regional
    // setting they run under (CTest runs them under the German one).
    const RegionalSetting* setting = regionalSetting();
    ASSERT_NE(setting, nullptr);
    QStringList expected;
    for (const auto line : run.lines)
        expected << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()))
                        .replace(u',', setting->separator);
    EXPECT_EQ(completeRun(run.pages), expected);
    EXPECT_EQ(completeRun(run.pages), expected) << "taken again";
}

INSTANTIATE_TEST_SUITE_P(Runs, WorkedRunTest, ::testing::ValuesIn(kalvorin::test_support::kWorkedRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestionnaireTest, AllYesShowsTheResultLinesInDisplayOrderThenResetsAndCloses) {
    EXPECT_EQ(completeRun(kAllYes), QStringList({"81 % phlegmatisch", "63 % sanguinisch", "74 % cholerisch",
                                                 "98 % melancholisch"}));
    EXPECT_EQ(completeRun(kAllNo),
              QStringList({"9 % phlegmatisch", "19 % sanguinisch", "2 % cholerisch", "2 % melancholisch"}));

    // The main screen is active again, and the next run starts on a clean page 1.
    EXPECT_FALSE(screens.Form4().isVisible());
    EXPECT_EQ(activeModalName(), "");
    ModalScript none;
    withQuestionnaire(none, [&](Form& q) {
        EXPECT_EQ(indicator(q), "1 von 4");
        EXPECT_TRUE(showsStatementsOf(q, 1));
        EXPECT_EQ(shownAnswers(q), kNone);
        EXPECT_EQ(screens.Form4().run().tallies(), (kalvorin::Tallies{0, 0, 0, 0}));
        q.close();
    });
}

TEST_F(QuestionnaireTest, AnIncompletePageOpensTheMessageAndChangesNothing) {
    const std::string nineteen = "jnjnnjjnjnnnjjjnnjn-";
    int messages = 0;
    ModalScript script;
    const auto dismiss = [&](Form& message) {
        ++messages;
        EXPECT_EQ(message.findChild<QLabel*>("Label1")->text(),
                  "Kreuzen Sie bitte bei jeder Frage JA oder NEIN an !");
        clickButton(message, "Button1");
    };
    script.on("Form9", dismiss).on("Form9", dismiss);
    withQuestionnaire(script, [&](Form& q) {
        clickButton(q, "Button1");  // nothing answered
        EXPECT_EQ(messages, 1);
        EXPECT_EQ(indicator(q), "1 von 4");
        EXPECT_EQ(shownAnswers(q), kNone);

        answerPage(q, nineteen);
        clickButton(q, "Button1");
        EXPECT_EQ(messages, 2);
        EXPECT_EQ(indicator(q), "1 von 4");
        EXPECT_EQ(shownAnswers(q), nineteen);
        EXPECT_EQ(screens.Form4().run().pagesAccepted(), 0);
        EXPECT_EQ(screens.Form4().run().tallies(), (kalvorin::Tallies{0, 0, 0, 0}));

        answerPage(q, "-------------------j");
        clickButton(q, "Button1");
        EXPECT_EQ(indicator(q), "2 von 4");
        EXPECT_TRUE(showsStatementsOf(q, 2));
        EXPECT_EQ(shownAnswers(q), kNone);
        q.close();
    });
    EXPECT_EQ(messages, 2);
}

TEST_F(QuestionnaireTest, ARowCannotBeUncheckedByTheUser) {
    ModalScript none;
    withQuestionnaire(none, [&](Form& q) {
        radio(q, 1)->click();
        radio(q, 1)->click();
        EXPECT_TRUE(radio(q, 1)->isChecked());
        radio(q, 2)->click();
        EXPECT_FALSE(radio(q, 1)->isChecked());
        EXPECT_TRUE(radio(q, 2)->isChecked());
        q.close();
    });
}

TEST_F(QuestionnaireTest, ClosingMidRunKeepsPageAnswersAndTallies) {
    const std::string partial = "jjnn-jjnn-jjnn-jjnn-";
    kalvorin::Tallies tallies{};
    ModalScript none;
    withQuestionnaire(none, [&](Form& q) {
        answerPage(q, "jjjjjjjjjjjjjjjjjjjj");
        clickButton(q, "Button1");
        answerPage(q, "nnnnnnnnnnnnnnnnnnnn");
        clickButton(q, "Button1");
        answerPage(q, partial);
        tallies = screens.Form4().run().tallies();
        q.close();  // the close box
    });
    EXPECT_EQ(activeModalName(), "");
    ModalScript again;
    withQuestionnaire(again, [&](Form& q) {
        EXPECT_EQ(indicator(q), "3 von 4");
        EXPECT_TRUE(showsStatementsOf(q, 3));
        EXPECT_EQ(shownAnswers(q), partial);
        EXPECT_EQ(screens.Form4().run().tallies(), tallies);
        q.close();
    });
}

TEST_F(QuestionnaireTest, DeepestChainTakesInputOnlyInTheInnermostScreen) {
    const auto blocked = [&](std::initializer_list<std::pair<QWidget*, const char*>> buttons,
                             const char* active) {
        for (const auto& [screen, button] : buttons) {
            clickButton(*screen, button);
            EXPECT_EQ(activeModalName(), active) << button << " on " << screen->objectName().toStdString();
        }
    };
    QStringList linesBefore, linesAfter;
    ModalScript script;
    script
        .on("Form8",
            [&](Form& results) {
                linesBefore = resultLines(screens.Form8());
                blocked({{&screens.Form4(), "Button1"}, {&screens.Form1(), "Button4"}}, "Form8");
                clickButton(results, "Button1");  // "Stärken + Schwächen"
                linesAfter = resultLines(screens.Form8());
                clickButton(results, "Button2");  // "beenden"
            })
        .on("Form3",
            [&](Form& overview) {
                blocked({{&screens.Form8(), "Button2"},
                         {&screens.Form4(), "Button1"},
                         {&screens.Form1(), "Button6"}},
                        "Form3");
                clickButton(overview, "Button3");  // "&cholerisch"
                EXPECT_EQ(activeModalName(), "Form3");
                clickButton(overview, "Button6");  // "B&eenden"
            })
        .on("Form11", [&](Form& profile) {
            blocked({{&screens.Form3(), "Button6"},
                     {&screens.Form8(), "Button2"},
                     {&screens.Form4(), "Button1"},
                     {&screens.Form1(), "Button6"}},
                    "Form11");
            EXPECT_TRUE(screens.Form8().isVisible() && screens.Form4().isVisible() &&
                        screens.Form1().isVisible());
            profile.close();
        });
    withQuestionnaire(script, [&](Form& q) {
        answerFourPages(q, {"njnjnjnjnjnjnjnjnjnj", "njnjnjnjnjnjnjnjnjnj", "njnjnjnjnjnjnjnjnjnj",
                            "njnjnjnjnjnjnjnjnjnj"});
    });
    EXPECT_EQ(linesBefore, QStringList({"38 % phlegmatisch", "47 % sanguinisch", "24 % cholerisch",
                                        "49 % melancholisch"}));
    EXPECT_EQ(linesAfter, linesBefore);
    EXPECT_FALSE(screens.Form4().isVisible());
    EXPECT_TRUE(screens.Form1().isVisible());
    EXPECT_EQ(activeModalName(), "");
}

TEST_F(QuestionnaireTest, ClosingTheResultsWithTheCloseBoxActsLikeBeenden) {
    ModalScript script;
    script.on("Form8", [](Form& results) { results.close(); });
    withQuestionnaire(script, [&](Form& q) { answerFourPages(q, kAllYes); });
    EXPECT_FALSE(screens.Form4().isVisible());
    EXPECT_EQ(indicator(screens.Form4()), "1 von 4");
    EXPECT_EQ(shownAnswers(screens.Form4()), kNone);
}

// Run by CTest once per row of kRegionalSettings, in its environment.
TEST_F(QuestionnaireTest, ResultLinesUseTheRegionalDecimalSeparator) {
    const RegionalSetting* setting = regionalSetting();
    ASSERT_NE(setting, nullptr);
    // Answers that meet no choleric entry: its tally stays 0, which reads 0.3 percent.
    QStringList lines;
    ModalScript script;
    script.on("Form8", [&](Form& results) {
        lines = resultLines(screens.Form8());
        results.close();
    });
    withQuestionnaire(script, [&](Form& q) {
        answerFourPages(q, {"nnnnnnnjnjnnnnnnnnnn", "nnnnnnnnnnnnnnnnnnnn", "nnnnnnnnnnnnnnnnnnnn",
                            "nnnnnnnnnnnnnnnnnnnj"});
    });
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2], QStringLiteral("0") + setting->separator + QStringLiteral("3 % cholerisch"))
        << setting->name;
}

}  // namespace
