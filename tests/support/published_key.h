#pragma once

// The scoring key as the questionnaire's authors publish it, typed here a second time for the
// tests, row by row as their tables print it, and never copied from the program's own key: so a
// changed or swapped entry in the program shows as a difference. Per statement, the temperaments
// that "ja" counts for, in the order of the table's column, and the one that "nein" counts for:
// S sanguine, C choleric, P phlegmatic, M melancholic, - nothing. The comment after each row
// says what the statement asserts, and under it stands the statement as the questionnaire
// words it, written out here too: a statement swapped with another, moved to another row or
// reworded then fails its row. Rewording a statement therefore means changing it here as well,
// on purpose, and checking that it still asserts what the comment says.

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
    std::string_view statement;  // the wording the questionnaire shows, written out
};

// clang-format off
inline constexpr std::array<std::array<PublishedRow, kItemsPerPage>, kPageCount> kPublishedKey = {{
    {{  // page 1
        {1, "C", "-",  // succeeds through tenacity where others give up
            "Wo andere aufgeben, komme ich durch Beharrlichkeit doch noch ans Ziel"},
        {2, "P", "-",  // calm, balanced nature; stress rarely unsettles
            "Ich bin ein ruhiger Mensch, den auch Stress selten durcheinanderbringt"},
        {3, "C", "-",  // judges the risks and obstacles of own plans well
            "Bei meinen Plänen kann ich Risiken und Hindernisse gut einschätzen"},
        {4, "M", "-",  // irritated by other people's enthusiasm, and irritates them back
            "Wenn andere sich für etwas begeistern, werde ich schnell gereizt und gehe ihnen damit auf die Nerven"},
        {5, "-", "S",  // does not seek first contact; lets others approach
            "Beim Kennenlernen warte ich lieber ab, bis andere den ersten Schritt machen"},
        {6, "C", "-",  // leads through stamina and drive rather than talent
            "Ich übernehme oft die Führung und verdanke das eher meiner Ausdauer und Tatkraft als einer besonderen Begabung"},
        {7, "-", "S",  // slow to start conversations, but sizes people up accurately
            "Ins Gespräch komme ich mit anderen nur langsam. Dafür kann ich Menschen treffend einschätzen."},
        {8, "-", "C",  // often late, forgets own intentions
            "Ich komme oft zu spät oder vergesse ganz, was ich mir vorgenommen habe"},
        {9, "-", "S",  // stands firmly by a few friends
            "Ich stehe lieber fest zu wenigen Freunden, als mit vielen lose befreundet zu sein"},
        {10, "-", "C",  // motivated by the crowd: active only when others are
            "Ich brauche den Schwung anderer, um selbst aktiv zu werden"},
        {11, "C", "-",  // self-motivated; content only when the work is done
            "Ich treibe mich selbst an und bin erst zufrieden, wenn die Arbeit erledigt ist"},
        {12, "-", "S",  // prefers solitary pastimes such as reading to group events
            "Meine Freizeit verbringe ich lieber für mich, etwa mit einem Buch, als bei Veranstaltungen in der Gruppe"},
        {13, "M", "-",  // keeps doubting decisions already made
            "Entscheidungen, die ich schon getroffen habe, ziehe ich immer wieder in Zweifel"},
        {14, "M", "-",  // helps half-heartedly, sure of knowing a better way
            "Anderen helfe ich oft nur halbherzig, weil ich sicher bin, einen besseren Weg zu kennen"},
        {15, "M", "-",  // remembers insults and dwells on them
            "Kränkungen behalte ich im Gedächtnis und denke immer wieder darüber nach"},
        {16, "S", "-",  // enjoys life; the mood infects others
            "Ich genieße das Leben, und meine gute Laune steckt andere an"},
        {17, "M", "-",  // relives past events in the mind
            "In Gedanken erlebe ich vergangene Ereignisse immer wieder neu"},
        {18, "C", "-",  // sharp mind, good long-range planner
            "Ich habe einen scharfen Verstand und kann gut auf lange Sicht planen"},
        {19, "M", "S",  // would be more sociable but for fear of rejection
            "Aus Angst, abgelehnt zu werden, halte ich mich in Gesellschaft oft zurück"},
        {20, "S", "-",  // likes to be where something is going on
            "Ich bin gern dort, wo immer was los ist"},
    }},
    {{  // page 2
        {1, "M", "-",  // annoyed when ignored or avoided
            "Ich ärgere mich schnell, wenn mich jemand nicht grüßt oder mir aus dem Weg geht"},
        {2, "S", "-",  // seen as a born leader who takes things in hand
            "Andere sehen in mir die geborene Führungspersönlichkeit, die gern die Dinge in die Hand nimmt"},
        {3, "C", "-",  // knows what is wanted and keeps control to reach the goal
            "Ich weiß, was ich will, und behalte die Zügel in der Hand, um mein Ziel zu erreichen"},
        {4, "M", "-",  // bears grudges against people who are rude
            "Wer unhöflich zu mir ist, dem trage ich das nach"},
        {5, "M", "P",  // emotional; easily thrown off balance
            "Meine Gefühle bringen mich leicht aus dem Gleichgewicht"},
        {6, "P", "-",  // only something drastic excites or upsets
            "Es muss schon viel passieren, bis mich etwas begeistert oder aus der Ruhe bringt"},
        {7, "P", "-",  // reacts with even feelings
            "Auf Gutes wie auf Schlechtes reagiere ich mit ruhigem Gemüt"},
        {8, "M", "-",  // wonders whether laughing people are mocking
            "Wenn Leute lachen, frage ich mich, ob sie sich über mich lustig machen"},
        {9, "P", "-",  // even-tempered, few ups and downs
            "Meine Stimmung kennt nur wenige Höhen und Tiefen"},
        {10, "P", "-",  // friends would call them easy-going and balanced
            "Meine Freunde würden mich als gelassen und ausgeglichen beschreiben"},
        {11, "M", "-",  // lacks self-confidence, underrates own abilities
            "Mir fehlt Selbstvertrauen, und ich traue mir weniger zu, als ich eigentlich kann"},
        {12, "C", "-",  // work that must be done gets done
            "Was getan werden muss, erledige ich auch dann, wenn ich keine Lust dazu habe"},
        {13, "M", "-",  // thinks a lot about dreams, hopes and expectations
            "Ich denke viel über meine Träume, Hoffnungen und Erwartungen nach"},
        {14, "P", "M",  // digests disappointments without dejection or anger
            "Enttäuschungen stecke ich meist weg, ohne lange niedergeschlagen oder wütend zu sein"},
        {15, "S", "-",  // makes new friends so easily that old ones are forgotten
            "Ich schließe so leicht neue Freundschaften, dass ich darüber manchmal alte Freunde aus den Augen verliere"},
        {16, "S", "-",  // would gladly belong to several clubs at once
            "Ich wäre gern in mehreren Vereinen zugleich Mitglied"},
        {17, "M", "-",  // gloomy, pessimistic thinking
            "Ich neige zu düsteren, pessimistischen Gedanken"},
        {18, "C", "-",  // often finds it hard to finish what was started
            "Es fällt mir oft schwer, zu Ende zu bringen, was ich angefangen habe"},
        {19, "S", "-",  // talkative and spontaneous in company
            "Unter Leuten bin ich gesprächig und spontan"},
        {20, "-", "S",  // usually uneasy in a group of people
            "In einer Gruppe von Menschen fühle ich mich meistens unwohl"},
    }},
    {{  // page 3
        {1, "S", "-",  // likes contact and company
            "Ich suche gern Kontakt zu anderen und bin lieber in Gesellschaft als allein"},
        {2, "M", "P",  // ought to be less touchy and moody
            "Ich sollte weniger empfindlich und launisch sein"},
        {3, "M", "P",  // vulnerable by nature
            "Von Natur aus bin ich ein verletzlicher Mensch"},
        {4, "M", "-",  // thoughts of revenge when old wrongs come to mind
            "Wenn mir altes Unrecht wieder einfällt, kommen mir Rachegedanken"},
        {5, "C", "-",  // opposition spurs the plans on
            "Widerstand spornt mich an, meine Pläne erst recht voranzutreiben"},
        {6, "M", "-",  // serious, deeply sensitive person
            "Ich bin ein ernster und zutiefst feinfühliger Mensch"},
        {7, "C", "-",  // likes to spend time planning far ahead
            "Ich verbringe gern Zeit damit, weit im Voraus zu planen"},
        {8, "S", "-",  // warm, lively nature, enjoys life
            "Ich habe ein warmherziges, lebhaftes Wesen und genieße das Leben"},
        {9, "P", "-",  // a natural peacemaker
            "Frieden zu stiften liegt mir im Blut"},
        {10, "P", "-",  // friends consider them tactful
            "Meine Freunde halten mich für taktvoll"},
        {11, "P", "-",  // tolerant towards other people
            "Ansichten und Lebensweisen, die mir fremd sind, lasse ich ohne Weiteres gelten"},
        {12, "C", "-",  // work is usually very well organised
            "Meine Arbeit ist in der Regel sehr gut organisiert"},
        {13, "C", "-",  // when things go wrong, grits teeth and tries harder
            "Wenn etwas schiefgeht, beiße ich die Zähne zusammen und strenge mich noch mehr an"},
        {14, "C", "-",  // skilful at getting things done
            "Ich habe Geschick darin, Vorhaben in die Tat umzusetzen"},
        {15, "P", "-",  // calm and composed, not an emotional person
            "Ich bin ein ruhiger, besonnener Mensch, der sich mehr vom Verstand als vom Gefühl leiten lässt"},
        {16, "PM", "-",  // rather easily hurt
            "Mich kann man ziemlich leicht verletzen"},
        {17, "S", "-",  // cheerful and sociable
            "Ich bin fröhlich und gesellig"},
        {18, "M", "-",  // inclined to self-pity
            "Ich neige zu Selbstmitleid"},
        {19, "S", "-",  // socially open and active
            "Ich gehe offen auf andere zu und schlage gern gemeinsame Unternehmungen vor"},
        {20, "C", "-",  // a strong will is among the best traits
            "Zu meinen besten Eigenschaften gehört ein starker Wille"},
    }},
    {{  // page 4
        {1, "S", "-",  // feels at ease at parties
            "Auf Partys fühle ich mich wohl"},
        {2, "S", "-",  // finds it easy to make new friends
            "Es fällt mir leicht, neue Freunde zu finden"},
        {3, "S", "-",  // active, fast-paced life
            "Ich bin ständig auf Achse, und bei mir geht es Schlag auf Schlag"},
        {4, "M", "-",  // must learn to worry less
            "Ich muss lernen, mir weniger Sorgen zu machen"},
        {5, "P", "-",  // speaks and moves slowly and calmly
            "Ich spreche und bewege mich langsam und ruhig"},
        {6, "M", "-",  // tends to brood over things
            "Ich neige dazu, über Dinge zu grübeln"},
        {7, "P", "-",  // relaxed, easy-going person
            "Ich bin ein entspannter, unkomplizierter Mensch"},
        {8, "C", "-",  // usually finishes what was begun
            "Was ich angefangen habe, bringe ich meistens zu Ende"},
        {9, "P", "-",  // rarely gets excited
            "Ich gerate selten in Aufregung"},
        {10, "S", "-",  // seldom at a loss for words
            "Mir fehlen selten die Worte"},
        {11, "S", "-",  // sees the pleasant side of life
            "Ich sehe vor allem die angenehmen Seiten des Lebens"},
        {12, "S", "-",  // friends consider them open-minded, outgoing and active
            "Meine Freunde halten mich für aufgeschlossen, kontaktfreudig und aktiv"},
        {13, "M", "-",  // often examines themselves
            "Ich hinterfrage mich oft selbst"},
        {14, "C", "-",  // unfinished work gives no rest
            "Unerledigte Arbeit lässt mir keine Ruhe"},
        {15, "P", "-",  // not easily flustered
            "Auch in turbulenten Momenten behalte ich die Fassung"},
        {16, "C", "-",  // works hard and persistently
            "Ich arbeite hart und ausdauernd"},
        {17, "M", "-",  // resents it when others oppose
            "Ich nehme es anderen übel, wenn sie sich mir entgegenstellen"},
        {18, "P", "-",  // seldom angry; feelings rarely run away
            "Ich werde selten wütend, und nur selten gehen meine Gefühle mit mir durch"},
        {19, "-", "S",  // does not make friends very easily
            "Ich brauche lange, bis ich mit jemandem Freundschaft schließe"},
        {20, "-", "C",  // ought to be less sluggish
            "Ich sollte weniger träge sein"},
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
