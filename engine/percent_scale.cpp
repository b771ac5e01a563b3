/*
 * Converts tallies to percentages by table lookup and formats them as text. resultFor() runs each
 * tally through percentFor(), which takes the temperament's table from percentScale() and checks
 * the range; resultLines() then sends the percentages to formatResultLine() in display order.
 * Nothing is interpolated and no state is kept.
 */
#include "percent_scale.h"

#include <charconv>
#include <stdexcept>

namespace kalvorin {
namespace {

// Percent by tally, one table per temperament; the last index of each is the temperament's
// number of key entries. The tables are part of the test's published norms and rise strictly.
constexpr double kSanguine[] = {1,  3,  5,  7,  9,  12, 16, 19, 23, 27, 32, 37,
                                42, 47, 52, 58, 63, 70, 76, 82, 89, 94, 97, 99};
constexpr double kCholeric[] = {0.3, 0.5, 1,  2,  4,  5,  8,  11, 14, 19, 24,
                                29,  35,  41, 48, 56, 65, 74, 83, 91, 97};
// 20 entries for tallies 0 to 19: tally 10 gives 43 here, while the same tally gives 24 on the
// choleric scale.
constexpr double kPhlegmatic[] = {1, 3, 6, 9, 14, 18, 23, 28, 33, 38, 43, 49, 55, 61, 68, 74, 81, 88, 94, 98};
constexpr double kMelancholic[] = {1,  2,  5,  8,  12, 17, 22, 28, 33, 38, 44, 49, 54,
                                   59, 64, 69, 74, 78, 82, 86, 90, 93, 96, 98, 99};

}  // namespace

PercentScale percentScale(Temperament t) {
    switch (t) {
        case Temperament::Sanguine: return kSanguine;
        case Temperament::Choleric: return kCholeric;
        case Temperament::Phlegmatic: return kPhlegmatic;
        case Temperament::Melancholic: return kMelancholic;
    }
    throw std::out_of_range("unknown temperament");
}

double percentFor(Temperament t, int tally) {
    const auto scale = percentScale(t);
    // A span does not check its index, so both ends are tested here: phlegmatic 19 gives 98, 20
    // throws.
    if (tally < 0 || static_cast<std::size_t>(tally) >= scale.size())
        throw std::out_of_range("tally " + std::to_string(tally) + " is outside the scale of " +
                                std::string(adjective(t)));
    return scale[static_cast<std::size_t>(tally)];
}

TemperamentResult resultFor(const Tallies& tallies) {
    TemperamentResult result;
    for (const auto t : kAllTemperaments) result.percent[indexOf(t)] = percentFor(t, tallies[indexOf(t)]);
    return result;
}

std::string formatResultLine(double value, Temperament t, std::string_view decimalSeparator) {
    char buffer[64];
    // to_chars ignores the locale, so the decimal mark is a dot, and it writes no terminating
    // zero, so end is the only limit of the text.
    const auto [end, ec] =
        std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::general, 15);
    if (ec != std::errc{}) throw std::runtime_error("cannot format a percentage");

    std::string line;
    // Only the dot is replaced, and the separator may be longer than one character: 0.3 with ","
    // becomes "0,3".
    for (const char* c = buffer; c != end; ++c) {
        if (*c == '.')
            line += decimalSeparator;
        else
            line += *c;
    }
    line += " % ";
    line += adjective(t);
    return line;
}

std::array<std::string, kTemperamentCount> resultLines(const TemperamentResult& result,
                                                       std::string_view decimalSeparator) {
    std::array<std::string, kTemperamentCount> lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = formatResultLine(result.of(kResultOrder[i]), kResultOrder[i], decimalSeparator);
    return lines;
}

}  // namespace kalvorin
