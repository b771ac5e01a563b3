#pragma once

#include <array>

namespace kalvorin {

inline constexpr int kPageCount = 4;
inline constexpr int kItemsPerPage = 20;

enum class Answer { Unanswered, Yes, No };

/// The twenty answers of one page, item 1 first.
using PageAnswers = std::array<Answer, kItemsPerPage>;

}  // namespace kalvorin
