/*
 * Builds the four temperament profiles through one shared constructor: each of TForm10 to TForm13
 * hands a literal ProfileLayout to ProfileScreen, which creates the title, the sections with their
 * two text columns, and the pictures. The wording comes from profileText() and is matched to the
 * layout by section index alone. As headings and columns are created, they are also given to
 * stops_, so the order of creation is the reading order. readAloud() turns the short lines of a
 * column into the sentences its stop says.
 */
#include "profile_screen.h"

#include "accessibility.h"
#include "build_settings.h"
#include "profile_text.h"

#include <algorithm>

using namespace kit;

namespace {

using kalvorin::Temperament;

// Indexed by section, like layout.headingY and the profile text, so reordering one means
// reordering all three.
constexpr const char* kHeadings[] = {"Gefühlseigenschaften", "Beziehung zu anderen",
                                     "Arbeit und andere Aktivitäten", "Das Wichtigste"};
// Counts from 0 and must follow "Das Wichtigste" if the headings are rearranged.
constexpr std::size_t kMostImportant = 3;  // both columns say what to learn; no strengths, no weaknesses
constexpr int kLeftColumnX = 32;
// The pictures stand between the columns: the furthest right edge in the layouts below is 432 +
// 137 = 569, just short of this.
constexpr int kRightColumnX = 584;
// Measured from the heading's top: with a heading at 232, lines start at 264, 280, 296 and so on.
constexpr int kFirstLineBelowHeading = 32;
constexpr int kLineSpacing = 16;

const FontSpec kTitleFont{kComicSans, 21, FontStyle::Italic | FontStyle::Underline};
const FontSpec kHeadingFont{kArial, 13, FontStyle::Bold | FontStyle::Italic | FontStyle::Underline};
const FontSpec kLineFont{kArial, 13};

// The profile texts' rule: a line that starts in lower case continues the phrase above.
bool continuesPhrase(const QString& line) {
    // Looks for the first letter, not the first character, so a leading dash, quote or digit does
    // not hide the case. A line without letters counts as a new phrase.
    const auto first = std::find_if(line.begin(), line.end(), [](QChar c) { return c.isLetter(); });
    return first != line.end() && first->isLower();
}

// Trailing separators give way to a full stop: "freundlich," becomes "freundlich.", while "Warum?"
// keeps its mark. A phrase made only of separators comes back empty.
QString asSentence(QString phrase) {
    while (!phrase.isEmpty() && QStringLiteral(",;:-").contains(phrase.back())) phrase.chop(1);
    phrase = phrase.trimmed();
    // The emptiness test must come first, as back() needs at least one character.
    if (!phrase.isEmpty() && !QStringLiteral(".!?").contains(phrase.back())) phrase += QLatin1Char('.');
    return phrase;
}

FrameSpec frame(const ProfileLayout& layout) {
    // clang-format off
    return {FrameSpec::Sizeable, layout.position, layout.outerSize, Surface::HighlightText,
            {kMsSansSerif, 11},
            QString::fromUtf8(layout.caption) + " --- " + QString::fromUtf8(settings::PublisherAddress),
            // The noun before the caption's dashes: "Sanguiniker".
            QString::fromUtf8(layout.caption).section(QStringLiteral(" --- "), 0, 0)};
    // clang-format on
}

QString labelName(int number) { return QStringLiteral("Label%1").arg(number); }

}  // namespace

// For example, "Kann gut", "zuhören,", "", "Lacht gern" gives "Kann gut zuhören. Lacht gern." No
// lines, or only blank ones, give an empty string.
QString readAloud(std::span<const std::string_view> lines) {
    QStringList sentences;
    QString phrase;
    for (const auto text : lines) {
        const QString line = utf8(text).simplified();
        // A blank line does not end the phrase: a lower-case line after it still continues what
        // came before.
        if (line.isEmpty()) continue;
        // With no phrase open, even a lower-case line starts one.
        if (!phrase.isEmpty() && continuesPhrase(line)) {
            phrase += QLatin1Char(' ') + line;
        } else {
            if (!phrase.isEmpty()) sentences << asSentence(phrase);
            phrase = line;
        }
    }
    // A phrase is closed by the start of the next, so the last one has to be closed here.
    if (!phrase.isEmpty()) sentences << asSentence(phrase);
    return sentences.join(QLatin1Char(' '));
}

// The layout is a temporary in the derived constructor's initializer, so nothing may hold a
// reference to it after construction.
ProfileScreen::ProfileScreen(const ProfileLayout& layout) : Form(frame(layout)) {
    // Labels are numbered top to bottom: the title, then per section its heading, the left
    // column and the right column.
    int number = 1;
    // The counter is shared by reference, so the order of calls decides the object names; a label
    // inserted early renumbers all that follow.
    const auto add = [this, &number](QPoint pos, std::string_view text, const FontSpec& font,
                                     const Ink& ink) {
        return addLabel(content(), {labelName(number++), pos, utf8(text), font, ink});
    };
    const auto addStop = [this](QAccessible::Role role, const QString& text, std::vector<QWidget*> lines) {
        stops_.add(content(), role, text, std::move(lines));
    };

    add({layout.titleX, 0}, layout.title, kTitleFont, ink::navy);
    const kalvorin::ProfileText& text = kalvorin::profileText(layout.temperament);
    // The text sets the number of rounds, while kHeadings and headingY hold four entries each, so
    // it may have no more than four sections.
    for (std::size_t section = 0; section < text.size(); ++section) {
        const int headingY = layout.headingY[section];
        Label* heading = add({kLeftColumnX, headingY}, kHeadings[section], kHeadingFont, ink::windowText);
        const auto addColumn = [&](int x, const std::vector<std::string_view>& lines) {
            std::vector<QWidget*> labels;
            int y = headingY + kFirstLineBelowHeading;
            for (const auto line : lines) {
                // A blank line also gets a label, a number and its 16 units of height, which keeps
                // the gap visible; only readAloud() skips it.
                labels.push_back(add({x, y}, line, kLineFont, ink::windowText));
                y += kLineSpacing;
            }
            return labels;
        };
        // The left column is finished before the right one starts: with three lines on the left,
        // the first section has heading Label2, left Label3 to Label5, and right from Label6.
        const auto left = addColumn(kLeftColumnX, text[section].left);
        const auto right = addColumn(kRightColumnX, text[section].right);

        // Added only now because a stop needs the labels it covers; these three calls set the Tab
        // order within the section.
        addStop(QAccessible::Heading, heading->text(), {heading});
        const bool strengthsAndWeaknesses = section != kMostImportant;
        addStop(QAccessible::Paragraph,
                joinForReading({strengthsAndWeaknesses ? "Stärken:" : "", readAloud(text[section].left)}),
                left);
        addStop(QAccessible::Paragraph,
                joinForReading({strengthsAndWeaknesses ? "Schwächen:" : "", readAloud(text[section].right)}),
                right);
    }

    // Pictures bring their own object names and add no stop, so they affect neither the label
    // numbers nor the reading order.
    for (const auto& spec : layout.pictures) addPicture(content(), spec);
}

void ProfileScreen::showEvent(QShowEvent* event) {
    Form::showEvent(event);   // sizes the labels the stops cover
    stops_.readFromTheTop();  // each time it opens
}

// The four profiles' layouts, one table each.
// clang-format off
TForm10::TForm10()
    : ProfileScreen({Temperament::Sanguine, {33, 45}, {943, 675}, "Sanguiniker --- sanguinisch ",
                            "sanguinisch  --- Sanguiniker", 304, {32, 232, 416, 552},
                            {{{"Image1", {272, 32}, {129, 145}, ":/pictures/profile_sanguine_1.jpg",
                               "Der Sanguiniker springt vor Freude, einen Strauß Luftballons in der Hand."},
                              {"Image2", {432, 104}, {105, 113}, ":/pictures/profile_sanguine_2.jpg",
                               "Der Sanguiniker legt einem Freund den Arm um die Schulter, beide plaudern vergnügt."},
                              {"Image3", {312, 216}, {129, 121}, ":/pictures/profile_sanguine_3.jpg",
                               "Der Sanguiniker malt gut gelaunt ein buntes Bild an der Staffelei."},
                              {"Image4", {432, 368}, {137, 129}, ":/pictures/profile_sanguine_4.jpg",
                               "Der Sanguiniker rennt lachend über eine Frühlingswiese und lässt einen Drachen steigen."},
                              {"Image5", {344, 456}, {89, 145}, ":/pictures/profile_sanguine_5.jpg",
                               "Der Sanguiniker hält die Hand ans Ohr und hört einem anderen still zu."}}}}) {
    // ProfileLayout has no field for the screen's own name, so each constructor sets it after the
    // base has built the content.
    setObjectName("Form10");
}

// The space between headings limits the columns: from 32 to 184, lines start at 64, 80 and so on
// to 160, so seven fit, and an eighth at 176 would run into the next heading.
TForm11::TForm11()
    : ProfileScreen({Temperament::Choleric, {23, 15}, {971, 731}, "Choleriker --- cholerisch",
                            "cholerisch  ---  Choleriker", 312, {32, 184, 360, 584},
                            {{{"Image1", {312, 64}, {105, 145}, ":/pictures/profile_choleric_1.jpg",
                               "Der Choleriker ist wütend: Die Haare lodern, die Fäuste sind geballt, er dampft vor Zorn."},
                              {"Image2", {440, 200}, {129, 161}, ":/pictures/profile_choleric_2.jpg",
                               "Der Choleriker steht mit einer Fahne auf einem Felsen und zeigt zwei anderen den Weg."},
                              {"Image3", {304, 344}, {105, 121}, ":/pictures/profile_choleric_3.jpg",
                               "Der Choleriker steht ganz oben auf dem Siegertreppchen und reckt einen Pokal in die Höhe."},
                              {"Image4", {440, 408}, {105, 137}, ":/pictures/profile_choleric_4.jpg",
                               "Der Choleriker stürmt mit einer Fackel in der Hand entschlossen voran."},
                              {"Image5", {360, 584}, {105, 105}, ":/pictures/profile_choleric_5.jpg",
                               "Der Choleriker wartet geduldig neben einer Sanduhr, einen Schmetterling auf der Hand."}}}}) {
    setObjectName("Form11");
}

// Here the pictures form a single stack, each starting below the end of the one before: the first
// ends at 48 + 89 = 137, the second starts at 152. A changed height must keep that gap.
TForm12::TForm12()
    : ProfileScreen({Temperament::Phlegmatic, {50, 26}, {921, 707}, "Phlegmatiker --- phlegmatisch",
                            "phlegmatisch  ---  Phlegmatiker", 280, {32, 184, 376, 584},
                            {{{"Image1", {344, 48}, {105, 89}, ":/pictures/profile_phlegmatic_1.jpg",
                               "Der Phlegmatiker treibt mit geschlossenen Augen in einem kleinen Boot auf stillem Wasser."},
                              {"Image2", {344, 152}, {105, 105}, ":/pictures/profile_phlegmatic_2.jpg",
                               "Der Phlegmatiker sitzt mit einem Freund auf einer Bank, jeder hält eine warme Tasse."},
                              {"Image3", {352, 272}, {105, 105}, ":/pictures/profile_phlegmatic_3.jpg",
                               "Der Phlegmatiker setzt in aller Ruhe einen weiteren Block auf einen ordentlichen Turm."},
                              {"Image4", {352, 392}, {105, 105}, ":/pictures/profile_phlegmatic_4.jpg",
                               "Der Phlegmatiker sitzt geduldig und zufrieden beim Eisangeln."},
                              {"Image5", {352, 536}, {105, 105}, ":/pictures/profile_phlegmatic_5.jpg",
                               "Der Phlegmatiker macht sich mit dem Rucksack auf den Weg durch den Schnee und winkt."}}}}) {
    setObjectName("Form12");
}

// The outer size includes the window frame: 887 by 726 less kSizeableFrameExtra leaves 879 by 699
// for the content, and the lowest picture ends at 560 + 105 = 665.
TForm13::TForm13()
    : ProfileScreen({Temperament::Melancholic, {63, 31}, {887, 726}, "Melancholiker --- melancholisch",
                            "melancholisch --- Melancholiker", 264, {32, 200, 392, 584},
                            {{{"Image1", {360, 56}, {105, 105}, ":/pictures/profile_melancholic_1.jpg",
                               "Der Melancholiker drückt mit geschlossenen Augen ein großes Herz an sich."},
                              {"Image2", {352, 168}, {105, 105}, ":/pictures/profile_melancholic_2.jpg",
                               "Der Melancholiker hält im Regen einen Schirm über sich und einen Freund."},
                              {"Image3", {360, 288}, {105, 105}, ":/pictures/profile_melancholic_3.jpg",
                               "Der Melancholiker hakt an einer Tafel sorgfältig eine Liste ab, Punkt für Punkt."},
                              {"Image4", {360, 424}, {105, 105}, ":/pictures/profile_melancholic_4.jpg",
                               "Der Melancholiker liest unter einem herbstlichen Baum ein Buch."},
                              {"Image5", {368, 560}, {105, 105}, ":/pictures/profile_melancholic_5.jpg",
                               "Der Melancholiker reißt freudig die Arme hoch, hinter einer Wolke kommt die Sonne hervor."}}}}) {
    setObjectName("Form13");
}
// clang-format on
