#include "test_run.h"
#include "answer_codec.h"
#include "item_bank.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kalvorin {
namespace {

using test_support::kAllNo;
using test_support::kAllYes;
using test_support::page;

Completed completeRun(TestRun& run, const PageAnswers& answers) {
    for (int p = 1; p < kPageCount; ++p) EXPECT_EQ(run.submitPage(answers), SubmitOutcome{NextPage{p + 1}});
    const auto outcome = run.submitPage(answers);
    EXPECT_TRUE(std::holds_alternative<Completed>(outcome));
    return std::get<Completed>(outcome);
}

struct RunCase {
    const char* name;
    const PageAnswers* answers;
    Tallies tallies;  // Sanguine, Choleric, Phlegmatic, Melancholic
    std::array<std::string, kTemperamentCount> lines;
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class UniformRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(UniformRun, TalliesAndResultLines) {
    const auto& c = GetParam();
    TestRun run;
    const auto completed = completeRun(run, *c.answers);
    EXPECT_EQ(run.tallies(), c.tallies);
    EXPECT_EQ(run.pagesAccepted(), 4);
    EXPECT_EQ(resultLines(completed.result, ","), c.lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, UniformRun,
    ::testing::Values(RunCase{"AllYes", &kAllYes, {16, 17, 16, 23},
                              {"81 % phlegmatisch", "63 % sanguinisch", "74 % cholerisch", "98 % melancholisch"}},
                      RunCase{"AllNo", &kAllNo, {7, 3, 3, 1},
                              {"9 % phlegmatisch", "19 % sanguinisch", "2 % cholerisch", "2 % melancholisch"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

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
    for (const auto* incomplete :
         {"jjjjjjjjjjjjjjjjjjj-", "-nnnnnnnnnnnnnnnnnnn", "--------------------", "jnjnjnjnjn-njnjnjnjn"}) {
        TestRun run;
        for (int p = 1; p <= kPageCount; ++p) {
            const Tallies before = run.tallies();
            EXPECT_EQ(run.submitPage(page(incomplete)), SubmitOutcome{Incomplete{}}) << incomplete;
            EXPECT_EQ(run.currentPage(), p);
            EXPECT_EQ(run.tallies(), before);
            if (p < kPageCount) run.submitPage(kAllYes);
        }
    }
}

TEST(TestRun, TwoRunsInARowGiveTheSameResult) {
    const auto answers = page("jnnjjnjnnnjjnjnjjnnj");
    TestRun run;
    const auto first = completeRun(run, answers);
    run.finishRun();
    const auto second = completeRun(run, answers);
    EXPECT_EQ(first, second);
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
    const auto tallyPage3 = [](Answer item16) {
        TestRun run;
        run.submitPage(kAllNo);
        run.submitPage(kAllNo);
        const Tallies before = run.tallies();
        auto answers = kAllNo;
        answers[15] = item16;
        run.submitPage(answers);
        Tallies gained{};
        for (std::size_t i = 0; i < gained.size(); ++i) gained[i] = run.tallies()[i] - before[i];
        return gained;
    };
    const auto yes = tallyPage3(Answer::Yes);
    const auto no = tallyPage3(Answer::No);
    EXPECT_EQ(yes[indexOf(Temperament::Phlegmatic)] - no[indexOf(Temperament::Phlegmatic)], 1);
    EXPECT_EQ(yes[indexOf(Temperament::Melancholic)] - no[indexOf(Temperament::Melancholic)], 1);
    EXPECT_EQ(yes[indexOf(Temperament::Sanguine)], no[indexOf(Temperament::Sanguine)]);
    EXPECT_EQ(yes[indexOf(Temperament::Choleric)], no[indexOf(Temperament::Choleric)]);
}

TEST(TestRun, EveryEntryOfATemperamentCanBeMetInOneRun) {
    // Answer each item as its first entry for the temperament asks: the tally reaches the
    // entry total, the last index of that temperament's scale.
    for (const auto t : kAllTemperaments) {
        TestRun run;
        for (int p = 1; p <= kPageCount; ++p) {
            auto answers = kAllNo;
            for (const auto& e : entriesFor(p))
                if (e.temperament == t) answers[static_cast<std::size_t>(e.item - 1)] = e.answer;
            run.submitPage(answers);
        }
        EXPECT_EQ(run.tally(t), entryTotal(t)) << adjective(t);
    }
}

}  // namespace
}  // namespace kalvorin
