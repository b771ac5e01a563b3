#pragma once

// Answers written compactly, for the tests, the monkey, the gallery and the benchmark:
// 'j' yes, 'n' no, '-' unanswered, item 1 first.

#include "answer.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kalvorin::test_support {

/// A page of twenty answers from twenty letters.
inline PageAnswers page(std::string_view twenty) {
    if (twenty.size() != kItemsPerPage) throw std::invalid_argument("a page has 20 answers");
    PageAnswers answers{};
    for (std::size_t i = 0; i < twenty.size(); ++i)
        answers[i] = twenty[i] == 'j' ? Answer::Yes : twenty[i] == 'n' ? Answer::No : Answer::Unanswered;
    return answers;
}

/// The letters of a page.
inline std::string letters(const PageAnswers& answers) {
    std::string twenty;
    for (const Answer a : answers) twenty += a == Answer::Yes ? 'j' : a == Answer::No ? 'n' : '-';
    return twenty;
}

inline const PageAnswers kAllYes = page("jjjjjjjjjjjjjjjjjjjj");
inline const PageAnswers kAllNo = page("nnnnnnnnnnnnnnnnnnnn");

/// Four complete pages of a varied example run.
inline constexpr std::array<std::string_view, kPageCount> kExamplePages = {
    "jnjnnjjnjnnnjjjnnjnj", "njjnjnnjjnnjjnjnnjjn", "jjnnjnjnjjnnjnnjjnnj", "jnjjnnjnjjnjnnjnjnnj"};

}  // namespace kalvorin::test_support
