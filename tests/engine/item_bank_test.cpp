/*
 * Checks the questionnaire's scoring key and statements, partly against a second copy in the test
 * support and partly against totals and shapes fixed here. The parameterized tests run once for
 * each of the pages 1 to 4 and compare row by row, so that a failure names its place. The fixed
 * numbers depend on each other: 80 items, six of them with two entries, make 86 entries, whether
 * summed by page or by temperament. A deliberate change to the key therefore needs several
 * expectations changed together.
 */
#include "item_bank.h"
#include "published_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorin {
namespace {

// Puts all four fields of an entry into one string, so that a single string comparison covers them
// and a failure prints both entries in readable form.
std::string describe(const ScoringEntry& e) {
    return "page " + std::to_string(e.page) + " item " + std::to_string(e.item) + " " +
           (e.answer == Answer::Yes  ? "ja"
            : e.answer == Answer::No ? "nein"
                                     : "unanswered") +
           " -> " + std::string(adjective(e.temperament));
}

class PublishedPage : public ::testing::TestWithParam<int> {};

// The key against the published one, entry by entry: a swapped, changed, missing or extra entry
// fails and says which, even where the counts per page and per temperament stay the same.
TEST_P(PublishedPage, HoldsThePublishedKeyEntryByEntry) {
    const int page = GetParam();
    const auto key = entriesFor(page);
    const std::vector<ScoringEntry> published = test_support::publishedEntries(page);
    // Runs to the longer of the two lists, with "nothing" standing in for the side that has ended.
    // With 21 entries against 20, the last round compares an entry with "nothing" and fails, so a
    // missing or extra entry needs no separate size check.
    for (std::size_t i = 0; i < std::max(key.size(), published.size()); ++i) {
        const std::string has = i < key.size() ? describe(key[i]) : "nothing";
        const std::string wants = i < published.size() ? describe(published[i]) : "nothing";
        EXPECT_EQ(has, wants) << "entry " << i + 1 << " of page " << page;
    }
}

// Each row's statement as the questionnaire shows it, against the wording written out beside
// the key row: a statement swapped with its neighbour, moved or reworded in the program alone
// fails, and says where.
TEST_P(PublishedPage, EachKeyRowShowsItsOwnStatement) {
    const int page = GetParam();
    for (const test_support::PublishedRow& row :
         test_support::kPublishedKey.at(static_cast<std::size_t>(page - 1)))
        EXPECT_EQ(itemText(page, row.item), row.statement) << "page " << page << " item " << row.item;
}

// The parameter is the page number, counted from 1, and it also names the test instance, as in
// "Page3".
INSTANTIATE_TEST_SUITE_P(Pages, PublishedPage, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Page" + std::to_string(info.param); });

TEST(ScoringKey, EntriesPerPage) {
    // An item has one entry or two, so a page's count is 20 plus its items with two: page 3 has
    // items 2, 3 and 16, which gives 23.
    const std::map<int, std::size_t> expected = {{1, 21}, {2, 22}, {3, 23}, {4, 20}};
    std::size_t total = 0;
    for (const auto& [page, count] : expected) {
        EXPECT_EQ(entriesFor(page).size(), count) << "page " << page;
        for (const auto& e : entriesFor(page)) EXPECT_EQ(e.page, page);
        total += count;
    }
    // The pages must add up to the whole key, 21 + 22 + 23 + 20 = 86, so an entry that no page
    // returns is noticed.
    EXPECT_EQ(scoringKey().size(), total);
}

TEST(ScoringKey, EntriesPerTemperament) {
    // These add up to 86 as well. Each count is also the highest tally its temperament can reach,
    // so the percent table needs one value more than this.
    const std::map<Temperament, int> expected = {{Temperament::Sanguine, 23},
                                                 {Temperament::Choleric, 20},
                                                 {Temperament::Phlegmatic, 19},
                                                 {Temperament::Melancholic, 24}};
    for (const auto& [t, count] : expected) EXPECT_EQ(entryTotal(t), count) << adjective(t);
}

TEST(ScoringKey, KeyOrderAndShapeOfItems) {
    // Sorted by page and item, Yes entries before the No entry, 1 or 2 entries per item,
    // never Unanswered, never two entries of one item for the same temperament.
    std::map<std::pair<int, int>, std::vector<ScoringEntry>> byItem;
    // Lies below every real position, so the first entry passes the order check and is not taken
    // for the second entry of an item.
    std::pair<int, int> previous{0, 0};
    Answer previousAnswer = Answer::Yes;
    for (const auto& e : scoringKey()) {
        const std::pair<int, int> at{e.page, e.item};
        // Pairs compare by page first and then by item. Equal positions are allowed because an
        // item may have two entries.
        ASSERT_GE(at, previous);
        if (at == previous) {
            EXPECT_FALSE(previousAnswer == Answer::No && e.answer == Answer::Yes);
        }
        EXPECT_NE(e.answer, Answer::Unanswered);
        byItem[at].push_back(e);
        previous = at;
        previousAnswer = e.answer;
    }
    // Four pages of 20 items: an item without any entry would leave the map short.
    ASSERT_EQ(byItem.size(), 80u);

    std::set<std::pair<int, int>> bothAnswers, onlyNo;
    for (const auto& [at, entries] : byItem) {
        ASSERT_LE(entries.size(), 2u);
        if (entries.size() == 2) {
            EXPECT_NE(entries[0].temperament, entries[1].temperament);
        }
        // Page 3 item 16 has two entries but stays out of this set, because both count for Yes. It
        // is the sixth item with two entries, next to the five expected below.
        if (entries.size() == 2 && entries[0].answer != entries[1].answer) bothAnswers.insert(at);
        if (entries.size() == 1 && entries[0].answer == Answer::No) onlyNo.insert(at);
    }
    EXPECT_EQ(bothAnswers, (std::set<std::pair<int, int>>{{1, 19}, {2, 5}, {2, 14}, {3, 2}, {3, 3}}));
    EXPECT_EQ(onlyNo, (std::set<std::pair<int, int>>{
                          {1, 5}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 12}, {2, 20}, {4, 19}, {4, 20}}));
}

// The order test above accepts two Yes entries of one item either way round, so their order is
// fixed here.
TEST(ScoringKey, Page3Item16CountsYesForPhlegmaticThenMelancholic) {
    std::vector<ScoringEntry> found;
    for (const auto& e : entriesFor(3))
        if (e.item == 16) found.push_back(e);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].answer, Answer::Yes);
    EXPECT_EQ(found[0].temperament, Temperament::Phlegmatic);
    EXPECT_EQ(found[1].answer, Answer::Yes);
    EXPECT_EQ(found[1].temperament, Temperament::Melancholic);
}

// Counts characters instead of bytes by skipping UTF-8 continuation bytes, which have the form
// 10xxxxxx. For "ä", bytes C3 A4, only C3 counts, so an umlaut does not use up the length limit
// twice.
std::size_t codePoints(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TEST(ItemBank, StatementsAreSingleLineSelfDescriptions) {
    int withFullStop = 0;
    for (int page = 1; page <= kPageCount; ++page) {
        for (int item = 1; item <= kItemsPerPage; ++item) {
            const auto text = itemText(page, item);
            SCOPED_TRACE("page " + std::to_string(page) + " item " + std::to_string(item));
            EXPECT_GE(codePoints(text), 24u);
            EXPECT_LE(codePoints(text), 132u);
            EXPECT_EQ(text.find('?'), std::string_view::npos);
            EXPECT_EQ(text.find('\n'), std::string_view::npos);
            EXPECT_NE(text.front(), ' ');
            EXPECT_NE(text.back(), ' ');
            if (text.back() == '.') {
                // Exactly one statement may end in a full stop, and it must be on page 1. The
                // count is checked after the loops.
                ++withFullStop;
                EXPECT_EQ(page, 1);
            }
        }
    }
    EXPECT_EQ(withFullStop, 1);
    EXPECT_EQ(itemText(1, 20), "Ich bin gern dort, wo immer was los ist");
    EXPECT_EQ(itemText(3, 18), "Ich neige zu Selbstmitleid");
}

TEST(ItemBank, PageIndicators) {
    EXPECT_EQ(pageIndicatorText(1), "1 von 4");
    EXPECT_EQ(pageIndicatorText(2), "2 von 4");
    EXPECT_EQ(pageIndicatorText(3), "3 von 4");
    EXPECT_EQ(pageIndicatorText(4), "4 von 4");
}

// Pages and items count from 1, so 0 and one past the end (page 5, item 21) are the nearest wrong
// values on either side.
TEST(ItemBank, LookupsOutsideTheBankAreCheckedErrors) {
    EXPECT_THROW(itemText(0, 1), std::out_of_range);
    EXPECT_THROW(itemText(5, 1), std::out_of_range);
    EXPECT_THROW(itemText(1, 0), std::out_of_range);
    EXPECT_THROW(itemText(1, 21), std::out_of_range);
    EXPECT_THROW(pageIndicatorText(0), std::out_of_range);
    EXPECT_THROW(pageIndicatorText(5), std::out_of_range);
    EXPECT_THROW(entriesFor(0), std::out_of_range);
    EXPECT_THROW(entriesFor(5), std::out_of_range);
}

}  // namespace
}  // namespace kalvorin
