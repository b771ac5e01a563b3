/*
 * Holds the questionnaire's scoring key as one constant table and answers lookups by page, item
 * and temperament. Pages and items count from 1 outside and are turned into array indexes here,
 * after a range check that throws. Spans handed out point straight into the table, so they stay
 * valid for the whole run and nothing is copied.
 */
#include "item_bank.h"

#include "item_statements.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kalvorin {
namespace {

constexpr auto Yes = Answer::Yes;
constexpr auto No = Answer::No;
constexpr auto San = Temperament::Sanguine;
constexpr auto Cho = Temperament::Choleric;
constexpr auto Phl = Temperament::Phlegmatic;
constexpr auto Mel = Temperament::Melancholic;

// The scoring key of the questionnaire: by page, by item, Yes entries before the No entry.
// clang-format off
constexpr ScoringEntry kKey[] = {
    // Page 1
    {1, 1, Yes, Cho}, {1, 2, Yes, Phl}, {1, 3, Yes, Cho}, {1, 4, Yes, Mel}, {1, 5, No, San},
    {1, 6, Yes, Cho}, {1, 7, No, San}, {1, 8, No, Cho}, {1, 9, No, San}, {1, 10, No, Cho},
    {1, 11, Yes, Cho}, {1, 12, No, San}, {1, 13, Yes, Mel}, {1, 14, Yes, Mel}, {1, 15, Yes, Mel},
    {1, 16, Yes, San}, {1, 17, Yes, Mel}, {1, 18, Yes, Cho}, {1, 19, Yes, Mel}, {1, 19, No, San},
    {1, 20, Yes, San},
    // Page 2
    {2, 1, Yes, Mel}, {2, 2, Yes, San}, {2, 3, Yes, Cho}, {2, 4, Yes, Mel}, {2, 5, Yes, Mel},
    {2, 5, No, Phl}, {2, 6, Yes, Phl}, {2, 7, Yes, Phl}, {2, 8, Yes, Mel}, {2, 9, Yes, Phl},
    {2, 10, Yes, Phl}, {2, 11, Yes, Mel}, {2, 12, Yes, Cho}, {2, 13, Yes, Mel}, {2, 14, Yes, Phl},
    {2, 14, No, Mel}, {2, 15, Yes, San}, {2, 16, Yes, San}, {2, 17, Yes, Mel}, {2, 18, Yes, Cho},
    {2, 19, Yes, San}, {2, 20, No, San},
    // Page 3
    {3, 1, Yes, San}, {3, 2, Yes, Mel}, {3, 2, No, Phl}, {3, 3, Yes, Mel}, {3, 3, No, Phl},
    {3, 4, Yes, Mel}, {3, 5, Yes, Cho}, {3, 6, Yes, Mel}, {3, 7, Yes, Cho}, {3, 8, Yes, San},
    {3, 9, Yes, Phl}, {3, 10, Yes, Phl}, {3, 11, Yes, Phl}, {3, 12, Yes, Cho}, {3, 13, Yes, Cho},
    {3, 14, Yes, Cho}, {3, 15, Yes, Phl}, {3, 16, Yes, Phl}, {3, 16, Yes, Mel}, {3, 17, Yes, San},
    {3, 18, Yes, Mel}, {3, 19, Yes, San}, {3, 20, Yes, Cho},
    // Page 4
    {4, 1, Yes, San}, {4, 2, Yes, San}, {4, 3, Yes, San}, {4, 4, Yes, Mel}, {4, 5, Yes, Phl},
    {4, 6, Yes, Mel}, {4, 7, Yes, Phl}, {4, 8, Yes, Cho}, {4, 9, Yes, Phl}, {4, 10, Yes, San},
    {4, 11, Yes, San}, {4, 12, Yes, San}, {4, 13, Yes, Mel}, {4, 14, Yes, Cho}, {4, 15, Yes, Phl},
    {4, 16, Yes, Cho}, {4, 17, Yes, Mel}, {4, 18, Yes, Phl}, {4, 19, No, San}, {4, 20, No, Cho},
};
// clang-format on

constexpr std::string_view kPageIndicators[kPageCount] = {"1 von 4", "2 von 4", "3 von 4", "4 von 4"};

// Has to run before a page is used as an index: page 0 would read element -1 of the page
// indicators, and page 5 the element past their end.
void checkPage(int page) {
    if (page < 1 || page > kPageCount)
        throw std::out_of_range("page " + std::to_string(page) + " is not in 1..4");
}

}  // namespace

std::string_view itemText(int page, int item) {
    checkPage(page);
    if (item < 1 || item > kItemsPerPage)
        throw std::out_of_range("item " + std::to_string(item) + " is not in 1..20");
    // The statements lie page after page, twenty to a page: page 2, item 5 gives 1 * 20 + 5 - 1 =
    // 24, and page 4, item 20 gives 79.
    return detail::kItemStatements[static_cast<std::size_t>((page - 1) * kItemsPerPage + item - 1)];
}

std::string_view pageIndicatorText(int page) {
    checkPage(page);
    return kPageIndicators[page - 1];
}

std::span<const ScoringEntry> entriesFor(int page) {
    checkPage(page);
    const auto onPage = [page](const ScoringEntry& e) { return e.page == page; };
    const auto* first = std::find_if(std::begin(kKey), std::end(kKey), onPage);
    // The search for the end starts at the page's first entry, so a page's entries must stay
    // adjacent in the key; one placed elsewhere would be left out silently. For page 2 the span
    // covers indexes 21 to 42, as page 1 has 21 entries.
    const auto* last = std::find_if_not(first, std::end(kKey), onPage);
    return {first, last};
}

std::span<const ScoringEntry> scoringKey() { return kKey; }

// Counts entries, not items: a Yes to item 16 of page 3 counts for two temperaments. The count
// equals the highest tally only while no item has both a Yes and a No entry for the same
// temperament.
int entryTotal(Temperament t) {
    return static_cast<int>(std::count_if(std::begin(kKey), std::end(kKey),
                                          [t](const ScoringEntry& e) { return e.temperament == t; }));
}

}  // namespace kalvorin
