#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kalvorin {

enum class Temperament { Sanguine, Choleric, Phlegmatic, Melancholic };

inline constexpr std::size_t kTemperamentCount = 4;

/// Every temperament once, in declaration order (the index order of tallies and results).
inline constexpr std::array<Temperament, kTemperamentCount> kAllTemperaments = {
    Temperament::Sanguine, Temperament::Choleric, Temperament::Phlegmatic, Temperament::Melancholic};

/// Order of the four result lines on the results screen.
inline constexpr std::array<Temperament, kTemperamentCount> kResultOrder = {
    Temperament::Phlegmatic, Temperament::Sanguine, Temperament::Choleric, Temperament::Melancholic};

/// Order of the temperaments on the overview, left to right.
inline constexpr std::array<Temperament, kTemperamentCount> kOverviewOrder = {
    Temperament::Sanguine, Temperament::Melancholic, Temperament::Phlegmatic, Temperament::Choleric};

/// Index of a temperament into per-temperament arrays.
constexpr std::size_t indexOf(Temperament t) { return static_cast<std::size_t>(t); }

/// German adjective, e.g. "sanguinisch".
std::string_view adjective(Temperament t);

/// German noun for a person of that temperament, e.g. "Sanguiniker".
std::string_view noun(Temperament t);

enum class Answer { Unanswered, Yes, No };

inline constexpr int kPageCount = 4;
inline constexpr int kItemsPerPage = 20;

/// The twenty answers of one page, item 1 first.
using PageAnswers = std::array<Answer, kItemsPerPage>;

}  // namespace kalvorin
