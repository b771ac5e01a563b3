// How the profile texts break into screen lines. An item's first line starts in upper case
// and a continuation line in lower case, so that the items can be rebuilt from the lines by
// that rule alone (a continuation that starts with a capitalised noun would look like an
// item of its own). A two-line item breaks where a reader pauses.
#include "profile_text.h"
#include "form.h"
#include "layout.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>

using namespace kit;

namespace {

// Words a first line must not end on: its phrase would hang over the break.
const std::set<QString> kNoLineEnd = {
    "der",   "die",  "das",   "den",    "dem",     "des",    "ein",    "eine", "einen", "einem", "einer",
    "eines", "sein", "seine", "seinen", "seinem",  "seiner", "seines", "ihr",  "ihre",  "ihren", "ihrem",
    "ihrer", "und",  "oder",  "aber",   "sondern", "dass",   "weil",   "wenn", "als",   "bis",   "sobald",
    "statt", "wo",   "mit",   "für",    "an",      "auf",    "aus",    "bei",  "in",    "nach",  "von",
    "vor",   "zu",   "zum",   "zur",    "über",    "unter",  "um",     "ohne", "gegen", "durch",
};

// Words a continuation must not start with: a negation left for the second line turns the
// first into its opposite ("Lässt sich von Hindernissen" / "nicht aufhalten").
const std::set<QString> kNoLineStart = {"nicht", "nie",    "niemals", "kein",
                                        "keine", "keinen", "keinem",  "keiner"};

TEST(ProfileText, ItemsBreakIntoLinesByRule) {
    const char* sectionNames[] = {"Gefühlseigenschaften", "Beziehung zu anderen",
                                  "Arbeit und andere Aktivitäten", "Das Wichtigste"};
    for (const auto t : kalvorin::kAllTemperaments) {
        const kalvorin::ProfileText& text = kalvorin::profileText(t);
        for (std::size_t s = 0; s < text.size(); ++s) {
            for (const auto* column : {&text[s].left, &text[s].right}) {
                SCOPED_TRACE(std::string(kalvorin::adjective(t)) + ", " + sectionNames[s] +
                             (column == &text[s].left ? " left" : " right"));
                std::vector<QStringList> items;
                for (const auto line : *column) {
                    const QString q = utf8(line);
                    ASSERT_FALSE(q.isEmpty());
                    ASSERT_EQ(q, q.trimmed()) << "no outer spaces: " << q.toStdString();
                    ASSERT_TRUE(q.front().isUpper() || q.front().isLower()) << q.toStdString();
                    if (q.front().isUpper())
                        items.push_back({q});
                    else if (items.empty())
                        ADD_FAILURE() << "a column starts with a continuation: " << q.toStdString();
                    else
                        items.back() << q;
                }
                for (const QStringList& item : items) {
                    const std::string joined = item.join(' ').toStdString();
                    EXPECT_LE(item.size(), 2) << joined;
                    if (item.size() < 2) continue;
                    for (const QString& line : item) {
                        EXPECT_GE(line.count(' '), 1) << "a line of one word: " << joined;
                    }
                    const QString firstWord = item.back().section(' ', 0, 0);
                    EXPECT_FALSE(kNoLineStart.count(firstWord))
                        << "a continuation starts with \"" << firstWord.toStdString() << "\": " << joined;
                    const QString lastWord = item.front().section(' ', -1);
                    if (!lastWord.endsWith(',')) {
                        EXPECT_FALSE(kNoLineEnd.count(lastWord.toLower()))
                            << "breaks after \"" << lastWord.toStdString() << "\": " << joined;
                    }
                }
            }
        }
    }
}

}  // namespace
