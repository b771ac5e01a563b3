#pragma once

// The scoring key as the questionnaire's authors publish it, typed here a second time for the
// tests, row by row as their tables print it, and never copied from the program's own key: so a
// changed or swapped entry in the program shows as a difference. Per statement, the temperaments
// that "ja" counts for, in the order of the table's column, and the one that "nein" counts for:
// S sanguine, C choleric, P phlegmatic, M melancholic, - nothing. The comment after each row
// says what the statement asserts.

#include "answer.h"
#include "item_bank.h"
#include "percent_scale.h"
#include "temperament.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kalvorin::test_support {

struct PublishedRow {
    int item;
    std::string_view yes;
    std::string_view no;
};

// clang-format off
inline constexpr std::array<std::array<PublishedRow, kItemsPerPage>, kPageCount> kPublishedKey = {{
    {{  // page 1
        {1, "C", "-"},  // succeeds through tenacity where others give up
        {2, "P", "-"},  // calm, balanced nature; stress rarely unsettles
        {3, "C", "-"},  // judges the risks and obstacles of own plans well
        {4, "M", "-"},  // irritated by other people's enthusiasm, and irritates them back
        {5, "-", "S"},  // does not seek first contact; lets others approach
        {6, "C", "-"},  // leads through stamina and drive rather than talent
        {7, "-", "S"},  // slow to start conversations, but sizes people up accurately
        {8, "-", "C"},  // often late, forgets own intentions
        {9, "-", "S"},  // stands firmly by a few friends
        {10, "-", "C"},  // motivated by the crowd: active only when others are
        {11, "C", "-"},  // self-motivated; content only when the work is done
        {12, "-", "S"},  // prefers solitary pastimes such as reading to group events
        {13, "M", "-"},  // keeps doubting decisions already made
        {14, "M", "-"},  // helps half-heartedly, sure of knowing a better way
        {15, "M", "-"},  // remembers insults and dwells on them
        {16, "S", "-"},  // enjoys life; the mood infects others
        {17, "M", "-"},  // relives past events in the mind
        {18, "C", "-"},  // sharp mind, good long-range planner
        {19, "M", "S"},  // would be more sociable but for fear of rejection
        {20, "S", "-"},  // likes to be where something is going on
    }},
    {{  // page 2
        {1, "M", "-"},  // annoyed when ignored or avoided
        {2, "S", "-"},  // seen as a born leader who takes things in hand
        {3, "C", "-"},  // knows what is wanted and keeps control to reach the goal
        {4, "M", "-"},  // bears grudges against people who are rude
        {5, "M", "P"},  // emotional; easily thrown off balance
        {6, "P", "-"},  // only something drastic excites or upsets
        {7, "P", "-"},  // reacts with even feelings
        {8, "M", "-"},  // wonders whether laughing people are mocking
        {9, "P", "-"},  // even-tempered, few ups and downs
        {10, "P", "-"},  // friends would call them easy-going and balanced
        {11, "M", "-"},  // lacks self-confidence, underrates own abilities
        {12, "C", "-"},  // work that must be done gets done
        {13, "M", "-"},  // thinks a lot about dreams, hopes and expectations
        {14, "P", "M"},  // digests disappointments without dejection or anger
        {15, "S", "-"},  // makes new friends so easily that old ones are forgotten
        {16, "S", "-"},  // would gladly belong to several clubs at once
        {17, "M", "-"},  // gloomy, pessimistic thinking
        {18, "C", "-"},  // often finds it hard to finish what was started
        {19, "S", "-"},  // talkative and spontaneous in company
        {20, "-", "S"},  // usually uneasy in a group of people
    }},
    {{  // page 3
        {1, "S", "-"},  // likes contact and company
        {2, "M", "P"},  // ought to be less touchy and moody
        {3, "M", "P"},  // vulnerable by nature
        {4, "M", "-"},  // thoughts of revenge when old wrongs come to mind
        {5, "C", "-"},  // opposition spurs the plans on
        {6, "M", "-"},  // serious, deeply sensitive person
        {7, "C", "-"},  // likes to spend time planning far ahead
        {8, "S", "-"},  // warm, lively nature, enjoys life
        {9, "P", "-"},  // a natural peacemaker
        {10, "P", "-"},  // friends consider them tactful
        {11, "P", "-"},  // tolerant towards other people
        {12, "C", "-"},  // work is usually very well organised
        {13, "C", "-"},  // when things go wrong, grits teeth and tries harder
        {14, "C", "-"},  // skilful at getting things done
        {15, "P", "-"},  // calm and composed, not an emotional person
        {16, "PM", "-"},  // rather easily hurt
        {17, "S", "-"},  // cheerful and sociable
        {18, "M", "-"},  // inclined to self-pity
        {19, "S", "-"},  // socially open and active
        {20, "C", "-"},  // a strong will is among the best traits
    }},
    {{  // page 4
        {1, "S", "-"},  // feels at ease at parties
        {2, "S", "-"},  // finds it easy to make new friends
        {3, "S", "-"},  // active, fast-paced life
        {4, "M", "-"},  // must learn to worry less
        {5, "P", "-"},  // speaks and moves slowly and calmly
        {6, "M", "-"},  // tends to brood over things
        {7, "P", "-"},  // relaxed, easy-going person
        {8, "C", "-"},  // usually finishes what was begun
        {9, "P", "-"},  // rarely gets excited
        {10, "S", "-"},  // seldom at a loss for words
        {11, "S", "-"},  // sees the pleasant side of life
        {12, "S", "-"},  // friends consider them open-minded, outgoing and active
        {13, "M", "-"},  // often examines themselves
        {14, "C", "-"},  // unfinished work gives no rest
        {15, "P", "-"},  // not easily flustered
        {16, "C", "-"},  // works hard and persistently
        {17, "M", "-"},  // resents it when others oppose
        {18, "P", "-"},  // seldom angry; feelings rarely run away
        {19, "-", "S"},  // does not make friends very easily
        {20, "-", "C"},  // ought to be less sluggish
    }},
}};
// clang-format on

inline Temperament publishedTemperament(char letter) {
    switch (letter) {
        case 'S': return Temperament::Sanguine;
        case 'C': return Temperament::Choleric;
        case 'P': return Temperament::Phlegmatic;
        case 'M': return Temperament::Melancholic;
        default: throw std::invalid_argument("not a temperament letter");
    }
}

/// The published entries of a page (1..4) in key order: by item, the "ja" column's
/// temperaments before the "nein" column's.
inline std::vector<ScoringEntry> publishedEntries(int page) {
    std::vector<ScoringEntry> entries;
    for (const PublishedRow& row : kPublishedKey.at(static_cast<std::size_t>(page - 1))) {
        for (const auto& [answer, letters] : {std::pair{Answer::Yes, row.yes}, std::pair{Answer::No, row.no}})
            for (const char letter : letters)
                if (letter != '-') entries.push_back({page, row.item, answer, publishedTemperament(letter)});
    }
    return entries;
}

/// The points that the answers to a page (1..4) give each temperament by the published key.
inline Tallies publishedPoints(int page, const PageAnswers& answers) {
    Tallies points{};
    for (const ScoringEntry& e : publishedEntries(page))
        if (answers[static_cast<std::size_t>(e.item - 1)] == e.answer) ++points[indexOf(e.temperament)];
    return points;
}

}  // namespace kalvorin::test_support
