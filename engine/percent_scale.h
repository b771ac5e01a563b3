#pragma once

#include "temperament.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kalvorin {

/// Tallies of a run, indexed by indexOf(Temperament).
using Tallies = std::array<int, kTemperamentCount>;

/// Four independent percentages, indexed by indexOf(Temperament); they need not add up to 100.
struct TemperamentResult {
    std::array<double, kTemperamentCount> percent{};

    double of(Temperament t) const { return percent[indexOf(t)]; }
    bool operator==(const TemperamentResult&) const = default;
};

/// A temperament's percentage table, indexed by tally 0..entryTotal(t).
using PercentScale = std::span<const double>;

/// The table of one temperament.
PercentScale percentScale(Temperament t);

/// Percent for a tally; tally in 0..entryTotal(t), else std::out_of_range.
double percentFor(Temperament t, int tally);

/// Each tally converted by its own temperament's table.
TemperamentResult resultFor(const Tallies& tallies);

/// "43 % phlegmatisch": the value in general format (at most 15 significant digits, no
/// exponent, no grouping) with the given decimal separator, then the temperament's suffix.
std::string formatResultLine(double value, Temperament t, std::string_view decimalSeparator);

/// The four result lines in display order (kResultOrder): phlegmatic, sanguine, choleric,
/// melancholic.
std::array<std::string, kTemperamentCount> resultLines(const TemperamentResult& result,
                                                       std::string_view decimalSeparator);

}  // namespace kalvorin
