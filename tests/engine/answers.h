#pragma once

#include "answer.h"

#include <stdexcept>
#include <string_view>

namespace kalvorin::testing {

/// A page written compactly: 'j' yes, 'n' no, '-' unanswered, item 1 first.
inline PageAnswers page(std::string_view twenty) {
    if (twenty.size() != kItemsPerPage) throw std::invalid_argument("a page has 20 answers");
    PageAnswers answers{};
    for (std::size_t i = 0; i < twenty.size(); ++i)
        answers[i] = twenty[i] == 'j' ? Answer::Yes : twenty[i] == 'n' ? Answer::No : Answer::Unanswered;
    return answers;
}

inline const PageAnswers kAllYes = page("jjjjjjjjjjjjjjjjjjjj");
inline const PageAnswers kAllNo = page("nnnnnnnnnnnnnnnnnnnn");

}  // namespace kalvorin::testing
