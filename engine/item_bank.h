#pragma once

#include "answer.h"
#include "temperament.h"

#include <span>
#include <string_view>

namespace kalvorin {

/// One answer to one statement that counts one point for a temperament.
struct ScoringEntry {
    int page;       // 1..4
    int item;       // 1..20
    Answer answer;  // Yes or No, never Unanswered
    Temperament temperament;
};

/// The statement of an item, UTF-8; page in 1..4, item in 1..20, else std::out_of_range.
std::string_view itemText(int page, int item);

/// "1 von 4" ... "4 von 4"; page in 1..4, else std::out_of_range.
std::string_view pageIndicatorText(int page);

/// The scoring entries of one page in key order; page in 1..4, else std::out_of_range.
std::span<const ScoringEntry> entriesFor(int page);

/// The whole key: 86 entries by page, item, then Yes before No.
std::span<const ScoringEntry> scoringKey();

/// Number of key entries for a temperament, which is also its highest reachable tally.
int entryTotal(Temperament t);

}  // namespace kalvorin
