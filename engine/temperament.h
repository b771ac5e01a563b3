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

/// Index of a temperament into per-temperament arrays.
constexpr std::size_t indexOf(Temperament t) { return static_cast<std::size_t>(t); }

/// German adjective, e.g. "sanguinisch".
std::string_view adjective(Temperament t);

}  // namespace kalvorin
