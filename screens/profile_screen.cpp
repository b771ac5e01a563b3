#include "profile_screen.h"

#include "build_settings.h"
#include "profile_text.h"

namespace {

using kalvorin::Temperament;

constexpr const char* kHeadings[] = {"Gefühlseigenschaften", "Beziehung zu anderen",
                                     "Arbeit und andere Aktivitäten", "Das Wichtigste"};
constexpr int kLeftColumnX = 32;
constexpr int kRightColumnX = 584;
constexpr int kFirstLineBelowHeading = 32;
constexpr int kLineSpacing = 16;

const FontSpec kTitleFont{kComicSans, 21, Italic | Underline};
const FontSpec kHeadingFont{kArial, 13, Bold | Italic | Underline};
const FontSpec kLineFont{kArial, 13};

FrameSpec frame(const ProfileLayout& layout) {
    return {FrameSpec::Sizeable, layout.position, layout.outerSize, Surface::HighlightText,
            {kMsSansSerif, 11},
            QString::fromUtf8(layout.caption) + " --- " + QString::fromUtf8(settings::PublisherAddress)};
}

QString labelName(int number) { return QStringLiteral("Label%1").arg(number); }

}  // namespace

ProfileScreen::ProfileScreen(const ProfileLayout& layout) : Form(frame(layout)) {
    // Labels are numbered top to bottom: the title, then per section its heading, the left
    // column and the right column.
    int number = 1;
    const auto add = [this, &number](QPoint pos, std::string_view text, const FontSpec& font, const Ink& ink) {
        const QByteArray name = labelName(number++).toLatin1();
        addLabel(*this, {name.constData(), pos, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                         font, ink});
    };

    add({layout.titleX, 0}, layout.title, kTitleFont, ink::navy);
    const ProfileText& text = profileText(layout.temperament);
    for (std::size_t section = 0; section < text.size(); ++section) {
        const int headingY = layout.headingY[section];
        add({kLeftColumnX, headingY}, kHeadings[section], kHeadingFont, ink::black);
        const auto addColumn = [&](int x, const std::vector<std::string_view>& lines) {
            int y = headingY + kFirstLineBelowHeading;
            for (const auto line : lines) {
                add({x, y}, line, kLineFont, ink::black);
                y += kLineSpacing;
            }
        };
        addColumn(kLeftColumnX, text[section].left);
        addColumn(kRightColumnX, text[section].right);
    }

    for (const auto& spec : layout.pictures) addPicture(*this, spec);
}

TForm10::TForm10()
    : ProfileScreen({Temperament::Sanguine, {33, 45}, {943, 675}, "Sanguiniker --- sanguinisch ",
                            "sanguinisch  --- Sanguiniker", 304, {32, 232, 416, 552},
                            {{{"Image1", {272, 32}, {129, 145}, ":/pictures/profile_sanguine_1.jpg"},
                              {"Image2", {432, 104}, {105, 113}, ":/pictures/profile_sanguine_2.jpg"},
                              {"Image3", {312, 216}, {129, 121}, ":/pictures/profile_sanguine_3.jpg"},
                              {"Image4", {432, 368}, {137, 129}, ":/pictures/profile_sanguine_4.jpg"},
                              {"Image5", {344, 456}, {89, 145}, ":/pictures/profile_sanguine_5.jpg"}}}}) {
    setObjectName("Form10");
}

TForm11::TForm11()
    : ProfileScreen({Temperament::Choleric, {23, 15}, {971, 731}, "Choleriker --- cholerisch",
                            "cholerisch  ---  Choleriker", 312, {32, 184, 360, 584},
                            {{{"Image1", {312, 64}, {105, 145}, ":/pictures/profile_choleric_1.jpg"},
                              {"Image2", {440, 200}, {129, 161}, ":/pictures/profile_choleric_2.jpg"},
                              {"Image3", {304, 344}, {105, 121}, ":/pictures/profile_choleric_3.jpg"},
                              {"Image4", {440, 408}, {105, 137}, ":/pictures/profile_choleric_4.jpg"},
                              {"Image5", {360, 584}, {105, 105}, ":/pictures/profile_choleric_5.jpg"}}}}) {
    setObjectName("Form11");
}

TForm12::TForm12()
    : ProfileScreen({Temperament::Phlegmatic, {50, 26}, {921, 707}, "Phlegmatiker --- phlegmatisch",
                            "phlegmatisch  ---  Phlegmatiker", 280, {32, 184, 376, 584},
                            {{{"Image1", {344, 48}, {105, 89}, ":/pictures/profile_phlegmatic_1.jpg"},
                              {"Image2", {344, 152}, {105, 105}, ":/pictures/profile_phlegmatic_2.jpg"},
                              {"Image3", {352, 272}, {105, 105}, ":/pictures/profile_phlegmatic_3.jpg"},
                              {"Image4", {352, 392}, {105, 105}, ":/pictures/profile_phlegmatic_4.jpg"},
                              {"Image5", {352, 536}, {105, 105}, ":/pictures/profile_phlegmatic_5.jpg"}}}}) {
    setObjectName("Form12");
}

TForm13::TForm13()
    : ProfileScreen({Temperament::Melancholic, {63, 31}, {887, 726}, "Melancholiker --- melancholisch",
                            "melancholisch --- Melancholiker", 264, {32, 200, 392, 584},
                            {{{"Image1", {360, 56}, {105, 105}, ":/pictures/profile_melancholic_1.jpg"},
                              {"Image2", {352, 168}, {105, 105}, ":/pictures/profile_melancholic_2.jpg"},
                              {"Image3", {360, 288}, {105, 105}, ":/pictures/profile_melancholic_3.jpg"},
                              {"Image4", {360, 424}, {105, 105}, ":/pictures/profile_melancholic_4.jpg"},
                              {"Image5", {368, 560}, {105, 105}, ":/pictures/profile_melancholic_5.jpg"}}}}) {
    setObjectName("Form13");
}
