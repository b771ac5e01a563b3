#pragma once

// Complete runs of the questionnaire with their outcome written out: the tallies and the four
// result lines, worked out from the published scoring key and percentage tables apart from the
// program. Together the runs tell every two key entries of different temperaments apart: for
// each such pair, some run meets one and not the other, so two swapped entries change a
// result line. The four "leaning" runs meet every entry of one temperament, the highest tally
// its table covers.

#include "answer.h"
#include "percent_scale.h"
#include "temperament.h"

#include <array>
#include <ostream>
#include <string_view>

namespace kalvorin::test_support {

struct WorkedRun {
    const char* name;
    std::array<std::string_view, kPageCount> pages;         // 'j' yes, 'n' no, item 1 first
    Tallies tallies;                                        // sanguine, choleric, phlegmatic, melancholic
    std::array<std::string_view, kTemperamentCount> lines;  // in display order, with a decimal comma
    friend void PrintTo(const WorkedRun& run, std::ostream* os) { *os << run.name; }
};

// clang-format off
inline constexpr WorkedRun kWorkedRuns[] = {
    // every statement ja
    {"AllYes",
     {"jjjjjjjjjjjjjjjjjjjj", "jjjjjjjjjjjjjjjjjjjj", "jjjjjjjjjjjjjjjjjjjj", "jjjjjjjjjjjjjjjjjjjj"},
     {16, 17, 16, 23},
     {"81 % phlegmatisch", "63 % sanguinisch", "74 % cholerisch", "98 % melancholisch"}},
    // every statement nein
    {"AllNo",
     {"nnnnnnnnnnnnnnnnnnnn", "nnnnnnnnnnnnnnnnnnnn", "nnnnnnnnnnnnnnnnnnnn", "nnnnnnnnnnnnnnnnnnnn"},
     {7, 3, 3, 1},
     {"9 % phlegmatisch", "19 % sanguinisch", "2 % cholerisch", "2 % melancholisch"}},
    // every sanguine entry met
    {"LeansSanguine",
     {"njnnnjnjnnnnjjnjnjnj", "jjjnjjnjnnjnnjjjnnjn", "jjnjnnjjjjjnjjjjjnjj", "jjjjjjjnjjjjnnnjjnnj"},
     {23, 9, 12, 12},
     {"55 % phlegmatisch", "99 % sanguinisch", "19 % cholerisch", "54 % melancholisch"}},
    // every choleric entry met
    {"LeansCholeric",
     {"jnjnnjjnjnjnjjnnnjnn", "jnjnjnnjjnnjnjjjjjnj", "njjjjjjnjnjjjjjjnnnj", "nnjjnjnjjnnnjjjjjjjn"},
     {6, 20, 9, 15},
     {"38 % phlegmatisch", "16 % sanguinisch", "97 % cholerisch", "69 % melancholisch"}},
    // every phlegmatic entry met
    {"LeansPhlegmatic",
     {"njnjnnnnjnjjjjjnnnnj", "nnnnnjjjjjnnnjjjnnnn", "nnnnjjjjjjjjnjjjjnnj", "jjnnjnjjjnnjjjjnnjnj"},
     {13, 10, 19, 8},
     {"98 % phlegmatisch", "47 % sanguinisch", "24 % cholerisch", "33 % melancholisch"}},
    // every melancholic entry met
    {"LeansMelancholic",
     {"jnnjjjjjnnnjjjjjjnjj", "jnjjjjnjnjjjjnnjjnnn", "njjjjjnjnnnnnjnjjjjj", "jjnjnjnnnnnjjnnnjjnj"},
     {12, 8, 4, 24},
     {"14 % phlegmatisch", "42 % sanguinisch", "14 % cholerisch", "99 % melancholisch"}},
    {"MixedA",
     {"nnnjnjnjnnnnjnnnjnnn", "nnnnnjnnjjnnnjjjjnjn", "jnjnnnnjnnnnjnnnnjnj", "nnjnjnnnnjnjnjnjnjjj"},
     {14, 6, 8, 6},
     {"33 % phlegmatisch", "52 % sanguinisch", "8 % cholerisch", "22 % melancholisch"}},
    {"MixedB",
     {"jjjnnnjjjjnnjjjjnnnj", "nnjnnjnjnjnnjjnjjnnj", "jnjjnjnjjnnnnnnnjjjn", "nnjnjnjnnjnnjjjnnnnj"},
     {13, 4, 10, 11},
     {"43 % phlegmatisch", "47 % sanguinisch", "4 % cholerisch", "49 % melancholisch"}},
    {"MixedC",
     {"njnnnnnjnjjjnjnnnnnj", "nnnjnnjnnjjnjnjjnjnn", "nnjjjnjjnnnnjjnnjjjn", "njnjjnnjnnjjjnjjnjjn"},
     {14, 9, 8, 10},
     {"33 % phlegmatisch", "52 % sanguinisch", "19 % cholerisch", "44 % melancholisch"}},
    // no choleric entry met: 0,3 percent
    {"NoCholericPoint",
     {"nnnnnnnjnjnnnnnnnnnn", "nnnnnnnnnnnnnnnnnnnn", "nnnnnnnnnnnnnnnnnnnn", "nnnnnnnnnnnnnnnnnnnj"},
     {7, 0, 3, 1},
     {"9 % phlegmatisch", "19 % sanguinisch", "0,3 % cholerisch", "2 % melancholisch"}},
    // the example pages
    {"Example",
     {"jnjnnjjnjnnnjjjnnjnj", "njjnjnnjjnnjjnjnnjjn", "jjnnjnjnjjnnjnnjjnnj", "jnjjnnjnjjnjnnjnjnnj"},
     {15, 13, 8, 11},
     {"33 % phlegmatisch", "58 % sanguinisch", "41 % cholerisch", "49 % melancholisch"}},
};
// clang-format on

}  // namespace kalvorin::test_support
