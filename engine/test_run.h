#pragma once

#include "answer.h"
#include "percent_scale.h"
#include "temperament.h"

#include <variant>

namespace kalvorin {

/// A page with at least one unanswered statement; nothing changed.
struct Incomplete {
    bool operator==(const Incomplete&) const = default;
};
/// The page was accepted; `page` (2..4) is to be shown next.
struct NextPage {
    int page;
    bool operator==(const NextPage&) const = default;
};
/// The fourth page was accepted; the run's result.
struct Completed {
    TemperamentResult result;
    bool operator==(const Completed&) const = default;
};

using SubmitOutcome = std::variant<Incomplete, NextPage, Completed>;

/// One pass through the four pages of the questionnaire: the page on screen and the tallies.
class TestRun {
public:
    /// The page on screen, 1..4; 4 also while a completed result is being shown.
    int currentPage() const;

    /// Pages accepted so far, 0..4; 4 only between Completed and finishRun().
    int pagesAccepted() const { return pagesAccepted_; }

    /// Points collected so far by a temperament, 0..entryTotal(t).
    int tally(Temperament t) const { return tallies_[indexOf(t)]; }
    const Tallies& tallies() const { return tallies_; }

    /// Checks the page on screen for completeness, tallies it and moves on. Calling it again
    /// after Completed and before finishRun() throws std::logic_error and changes nothing.
    SubmitOutcome submitPage(const PageAnswers& answers);

    /// Back to page 1 with all tallies 0, once a completed result has been shown.
    void finishRun();

private:
    int pagesAccepted_ = 0;
    Tallies tallies_{};
};

}  // namespace kalvorin
