/*
 * Collects points page by page and turns them into percentages after the last page; finishRun()
 * must then reset the run before another submission.
 */
#include "test_run.h"

#include "item_bank.h"

#include <algorithm>
#include <stdexcept>

namespace kalvorin {

int TestRun::currentPage() const { return std::min(pagesAccepted_ + 1, kPageCount); }

SubmitOutcome TestRun::submitPage(const PageAnswers& answers) {
    if (pagesAccepted_ == kPageCount)
        throw std::logic_error("the run is complete; finishRun() must come before the next page");
    // Tested before any state changes, so an incomplete page can be submitted again without
    // counting points twice.
    if (std::ranges::find(answers, Answer::Unanswered) != answers.end()) return Incomplete{};

    const int page = ++pagesAccepted_;
    for (const auto& entry : entriesFor(page)) {
        if (answers[static_cast<std::size_t>(entry.item - 1)] == entry.answer)
            ++tallies_[indexOf(entry.temperament)];
    }
    if (page < kPageCount) return NextPage{page + 1};
    return Completed{resultFor(tallies_)};
}

void TestRun::finishRun() {
    pagesAccepted_ = 0;
    tallies_ = {};
}

}  // namespace kalvorin
