/*
 * Checks the way from a tally to the line shown to the user: a table per temperament turns the
 * tally into a percentage, and the formatter joins number, decimal separator and adjective. The
 * table tests come first, for shape, exact values and limits; the later ones cover formatting, the
 * order of the four lines and independence from the process locale. A tally is an index into its
 * table, so the table length must follow the number of key entries for that temperament.
 */
#include "percent_scale.h"
#include "item_bank.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorin {
namespace {

TEST(PercentScale, CoversEveryReachableTallyAndRisesStrictlyBetween0And100) {
    for (const auto t : kAllTemperaments) {
        const auto scale = percentScale(t);
        // Tallies run from 0 to the number of entries, both included: 23 entries for Sanguine need
        // 24 values.
        EXPECT_EQ(scale.size(), static_cast<std::size_t>(entryTotal(t)) + 1) << adjective(t);
        for (std::size_t i = 0; i < scale.size(); ++i) {
            EXPECT_GT(scale[i], 0.0);
            EXPECT_LT(scale[i], 100.0);
            if (i > 0) {
                // Strictly greater, so two neighbouring tallies with the same percentage fail too.
                EXPECT_GT(scale[i], scale[i - 1]) << adjective(t) << " tally " << i;
            }
        }
    }
}

// The published tables, typed here a second time, column by column: a changed value anywhere in
// a table fails, not only at its edges.
TEST(PercentScale, HoldsThePublishedTablesEntryByEntry) {
    struct Published {
        Temperament temperament;
        // The position in the list is the tally, starting at 0.
        std::vector<double> percent;
    };
    // clang-format off
    const Published published[] = {
        {Temperament::Sanguine, {1, 3, 5, 7, 9, 12, 16, 19, 23, 27, 32, 37, 42, 47, 52, 58, 63, 70, 76, 82, 89, 94,
                                 97, 99}},
        {Temperament::Choleric, {0.3, 0.5, 1, 2, 4, 5, 8, 11, 14, 19, 24, 29, 35, 41, 48, 56, 65, 74, 83, 91, 97}},
        {Temperament::Phlegmatic, {1, 3, 6, 9, 14, 18, 23, 28, 33, 38, 43, 49, 55, 61, 68, 74, 81, 88, 94, 98}},
        {Temperament::Melancholic, {1, 2, 5, 8, 12, 17, 22, 28, 33, 38, 44, 49, 54, 59, 64, 69, 74, 78, 82, 86, 90,
                                    93, 96, 98, 99}},
    };
    // clang-format on
    for (const auto& table : published) {
        const auto scale = percentScale(table.temperament);
        // Stops the test on a length mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(scale.size(), table.percent.size()) << adjective(table.temperament);
        for (std::size_t tally = 0; tally < scale.size(); ++tally)
            EXPECT_EQ(scale[tally], table.percent[tally])
                << adjective(table.temperament) << " tally " << tally;
    }
}

TEST(PercentScale, TalliesOutsideTheScaleAreCheckedErrors) {
    for (const auto t : kAllTemperaments) {
        EXPECT_THROW(percentFor(t, -1), std::out_of_range);
        // The entry total itself is still valid, as the last index. For Choleric, 20 gives 97 and
        // 21 must throw.
        EXPECT_THROW(percentFor(t, entryTotal(t) + 1), std::out_of_range);
    }
    // The second place is Choleric, one above its highest tally of 20; the other three are valid,
    // so one bad tally is enough to reject the whole result.
    EXPECT_THROW(resultFor({0, 21, 0, 0}), std::out_of_range);
}

struct LineCase {
    // Becomes part of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    const char* name;
    Temperament temperament;
    int tally;
    // A string and not a single char, since a separator can take several bytes in UTF-8.
    const char* separator;
    const char* expected;
    // GoogleTest finds this through the argument type and prints the case name in place of the
    // struct's raw bytes.
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class ResultLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ResultLine, FormatsTheTableValue) {
    const auto& c = GetParam();
    EXPECT_EQ(formatResultLine(percentFor(c.temperament, c.tally), c.temperament, c.separator), c.expected);
}

// The first and last index of every table, the two fractional values with both separators,
// and a separator of more than one byte.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TableEdges, ResultLine,
    ::testing::Values(
        LineCase{"PhlegmaticFirst", Temperament::Phlegmatic, 0, ",", "1 % phlegmatisch"},
        LineCase{"PhlegmaticTen", Temperament::Phlegmatic, 10, ",", "43 % phlegmatisch"},
        LineCase{"PhlegmaticLast", Temperament::Phlegmatic, 19, ",", "98 % phlegmatisch"},
        LineCase{"SanguineFirst", Temperament::Sanguine, 0, ".", "1 % sanguinisch"},
        LineCase{"SanguineLast", Temperament::Sanguine, 23, ".", "99 % sanguinisch"},
        LineCase{"CholericFirstComma", Temperament::Choleric, 0, ",", "0,3 % cholerisch"},
        LineCase{"CholericFirstPoint", Temperament::Choleric, 0, ".", "0.3 % cholerisch"},
        LineCase{"CholericSecondComma", Temperament::Choleric, 1, ",", "0,5 % cholerisch"},
        LineCase{"CholericSecondPoint", Temperament::Choleric, 1, ".", "0.5 % cholerisch"},
        LineCase{"CholericSecondArabic", Temperament::Choleric, 1, "\xd9\xab", "0\xd9\xab" "5 % cholerisch"},
        LineCase{"CholericThirdWhole", Temperament::Choleric, 2, ",", "1 % cholerisch"},
        LineCase{"CholericLast", Temperament::Choleric, 20, ",", "97 % cholerisch"},
        LineCase{"MelancholicFirst", Temperament::Melancholic, 0, ",", "1 % melancholisch"},
        LineCase{"MelancholicLast", Temperament::Melancholic, 24, ".", "99 % melancholisch"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ResultLineNumber, UsesAtMostFifteenSignificantDigits) {
    // The sum is stored as 0.30000000000000004; rounding to 15 significant digits drops the tail.
    EXPECT_EQ(formatResultLine(0.1 + 0.2, Temperament::Choleric, ","), "0,3 % cholerisch");
    // The two digits before the separator count as well, which leaves 13 after it.
    EXPECT_EQ(formatResultLine(100.0 / 3.0, Temperament::Sanguine, ","), "33,3333333333333 % sanguinisch");
    EXPECT_EQ(formatResultLine(12.5, Temperament::Sanguine, ","), "12,5 % sanguinisch");
}

TEST(ResultLines, ComeInDisplayOrderWhateverTheValues) {
    // The tallies go in by one order and the lines come out in another: 10 for Phlegmatic gives 43
    // and comes first, 23 for Sanguine gives 99 and comes second. Sorting by value would put 99
    // first.
    const TemperamentResult result =
        resultFor({23, 0, 10, 1});  // Sanguine, Choleric, Phlegmatic, Melancholic
    const std::array<std::string, 4> expected = {"43 % phlegmatisch", "99 % sanguinisch", "0,3 % cholerisch",
                                                 "2 % melancholisch"};
    EXPECT_EQ(resultLines(result, ","), expected);
}

TEST(ResultLineNumber, IgnoresTheCLocale) {
    // Qt sets the C locale from the environment; the engine must not follow it.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"}) {
        // Copied into a string because a later setlocale call may overwrite the text the returned
        // pointer refers to.
        const std::string previous = std::setlocale(LC_ALL, nullptr);
        // A null result means the machine lacks this locale and the current one is unchanged, so
        // there is nothing to restore before going on.
        if (std::setlocale(LC_ALL, name) == nullptr) continue;
        // Asks for a point while a German or French locale would use a comma, so a formatter that
        // followed the locale would fail here.
        EXPECT_EQ(formatResultLine(0.3, Temperament::Choleric, "."), "0.3 % cholerisch") << name;
        // No grouping of thousands either: not "1.234".
        EXPECT_EQ(formatResultLine(1234.0, Temperament::Choleric, ","), "1234 % cholerisch") << name;
        // The locale belongs to the whole process, so it is put back before the next round and for
        // the tests that run afterwards.
        std::setlocale(LC_ALL, previous.c_str());
    }
}

}  // namespace
}  // namespace kalvorin
