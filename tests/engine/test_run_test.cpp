/*
 * Drives TestRun through whole runs of four pages and checks what each submitPage returns and
 * leaves behind. A full page yields NextPage, or Completed on the fourth; a page with a gap yields
 * Incomplete and moves nothing. After Completed the run holds its tallies and refuses more pages
 * until finishRun puts it back on page 1 with tallies of 0. The parameterised suite compares whole
 * runs with worked examples, while the single tests each pin down one of these rules.
 */
#include "test_run.h"
#include "answer_codec.h"
#include "item_bank.h"
#include "worked_runs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorin {
namespace {

using test_support::kAllNo;
using test_support::kAllYes;
using test_support::page;

// Needs a run standing on page 1, since the loop expects NextPage 2, 3 and 4 in turn. EXPECT_TRUE
// doesn't stop on failure, so with any other last outcome std::get throws and ends the calling
// test.
Completed completeRun(TestRun& run, const PageAnswers& answers) {
    for (int p = 1; p < kPageCount; ++p) EXPECT_EQ(run.submitPage(answers), SubmitOutcome{NextPage{p + 1}});
    const auto outcome = run.submitPage(answers);
    EXPECT_TRUE(std::holds_alternative<Completed>(outcome));
    return std::get<Completed>(outcome);
}

class Worked : public ::testing::TestWithParam<test_support::WorkedRun> {};

// Each worked run twice in a row, in one TestRun: the second starts over from tallies of 0.
TEST_P(Worked, TalliesAndResultLines) {
    const auto& c = GetParam();
    TestRun run;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int p = 1; p < kPageCount; ++p)
            EXPECT_EQ(run.submitPage(page(c.pages[static_cast<std::size_t>(p - 1)])),
                      SubmitOutcome{NextPage{p + 1}});
        // Submitted outside the loop because the last page gives Completed instead of a NextPage.
        const auto outcome = run.submitPage(page(c.pages[kPageCount - 1]));
        // ASSERT leaves the test here, before std::get could throw on another alternative.
        ASSERT_TRUE(std::holds_alternative<Completed>(outcome));
        // Has to be read before finishRun, which clears the tallies and the page count.
        EXPECT_EQ(run.tallies(), c.tallies);
        EXPECT_EQ(run.pagesAccepted(), 4);
        const auto lines = resultLines(std::get<Completed>(outcome).result, ",");
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()),
                  std::vector<std::string>(c.lines.begin(), c.lines.end()));
        run.finishRun();
    }
}

// GoogleTest needs these names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Runs, Worked, ::testing::ValuesIn(test_support::kWorkedRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TestRun, WalksThroughTheFourPagesAndStartsOver) {
    TestRun run;
    EXPECT_EQ(run.currentPage(), 1);
    EXPECT_EQ(run.submitPage(kAllYes), SubmitOutcome{NextPage{2}});
    EXPECT_EQ(run.currentPage(), 2);
    EXPECT_EQ(run.submitPage(kAllYes), SubmitOutcome{NextPage{3}});
    EXPECT_EQ(run.submitPage(kAllYes), SubmitOutcome{NextPage{4}});
    EXPECT_EQ(run.currentPage(), 4);
    EXPECT_TRUE(std::holds_alternative<Completed>(run.submitPage(kAllYes)));
    EXPECT_EQ(run.currentPage(), 4);
    run.finishRun();
    EXPECT_EQ(run.currentPage(), 1);
    EXPECT_EQ(run.pagesAccepted(), 0);
    EXPECT_EQ(run.tallies(), (Tallies{0, 0, 0, 0}));
}

TEST(TestRun, AnIncompletePageChangesNothingOnAnyPage) {
    // The gap sits in the last row, the first, every row, and the eleventh.
    for (const auto* incomplete :
         {"jjjjjjjjjjjjjjjjjjj-", "-nnnnnnnnnnnnnnnnnnn", "--------------------", "jnjnjnjnjn-njnjnjnjn"}) {
        TestRun run;
        for (int p = 1; p <= kPageCount; ++p) {
            const Tallies before = run.tallies();
            EXPECT_EQ(run.submitPage(page(incomplete)), SubmitOutcome{Incomplete{}}) << incomplete;
            EXPECT_EQ(run.currentPage(), p);
            EXPECT_EQ(run.tallies(), before);
            // A full page moves the run on for the next pass; after page 4 it would complete the
            // run instead.
            if (p < kPageCount) run.submitPage(kAllYes);
        }
    }
}

TEST(TestRun, SubmittingWhileTheResultIsShownIsRefusedAndChangesNothing) {
    TestRun run;
    completeRun(run, kAllYes);
    const Tallies before = run.tallies();
    EXPECT_THROW(run.submitPage(kAllYes), std::logic_error);
    EXPECT_EQ(run.tallies(), before);
    EXPECT_EQ(run.pagesAccepted(), 4);
    run.finishRun();
    EXPECT_EQ(run.submitPage(kAllYes), SubmitOutcome{NextPage{2}});
}

TEST(TestRun, Page3Item16CountsYesTwiceAndNoNotAtAll) {
    // Two pages of no lead to page 3, and subtracting their tallies leaves only the points page 3
    // gave.
    const auto tallyPage3 = [](Answer item16) {
        TestRun run;
        run.submitPage(kAllNo);
        run.submitPage(kAllNo);
        const Tallies before = run.tallies();
        auto answers = kAllNo;
        // Answers count from 0, so index 15 is item 16.
        answers[15] = item16;
        run.submitPage(answers);
        Tallies gained{};
        for (std::size_t i = 0; i < gained.size(); ++i) gained[i] = run.tallies()[i] - before[i];
        return gained;
    };
    const auto yes = tallyPage3(Answer::Yes);
    const auto no = tallyPage3(Answer::No);
    // The other 19 answers are the same in both runs and cancel out, leaving the effect of item 16
    // alone.
    EXPECT_EQ(yes[indexOf(Temperament::Phlegmatic)] - no[indexOf(Temperament::Phlegmatic)], 1);
    EXPECT_EQ(yes[indexOf(Temperament::Melancholic)] - no[indexOf(Temperament::Melancholic)], 1);
    EXPECT_EQ(yes[indexOf(Temperament::Sanguine)], no[indexOf(Temperament::Sanguine)]);
    EXPECT_EQ(yes[indexOf(Temperament::Choleric)], no[indexOf(Temperament::Choleric)]);
}

}  // namespace
}  // namespace kalvorin
