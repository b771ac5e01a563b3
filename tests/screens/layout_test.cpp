// The realised screens against their layout tables. The expected values are written out
// here on their own, not taken from the screens' tables, so a slip in either shows.
#include "screens_fixture.h"

#include "build_settings.h"
#include "item_bank.h"
#include "jpeg_decoder.h"
#include "profile_text.h"
#include "qt_printers.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>

#include <functional>
#include <map>
#include <optional>

using namespace kit;

namespace {

// Taken from the build settings, so captions and labels that contain the address are expected to
// follow the configured value; the wording around it is still pinned here.
const QString kAddress = QString::fromUtf8(settings::PublisherAddress);

// Looks a screen up by object name among the forms of the set. An unknown name throws instead of
// returning null, so a typo in one of the tables below ends the test with a readable message
// rather than a crash on a null reference.
Form& screen(ScreenSet& s, const char* name) {
    for (Form* f : s.forms())
        if (f->objectName() == QLatin1String(name)) return *f;
    throw std::invalid_argument(std::string("no screen ") + name);
}

// ---- Frames ---------------------------------------------------------------------------

enum class Back { ButtonFace, HighlightText, Menu };

// One row per screen. The tool flag stands for two expectations at once: a tool window has no
// maximise button and its minimum and maximum sizes are equal, while a sizeable window has the
// button and differing limits.
struct FrameCase {
    const char* form;
    bool tool;
    QPoint position;
    // Compared with QWidget::size(), which leaves out the window frame. For a sizeable window the
    // 8 x 27 frame is therefore already subtracted here: Form4 with 885 x 681 corresponds to an
    // outer size of 893 x 708.
    QSize clientSize;
    QString caption;
    Back background;
    // Also decides the expected family: 13 pixels goes with Arial, any other value with MS Sans
    // Serif. A new row with another combination needs the family check in the test changed as
    // well.
    int defaultFontPixels;
};

// Translates the table's symbolic background into the colour that the running application's
// palette holds for it. Reading the palette at call time keeps the expectation independent of the
// style or colour scheme the tests run under. The menu colour comes from the palette registered
// for QMenu, which may differ from the general one.
QColor expectedBackground(Back b) {
    switch (b) {
        case Back::ButtonFace: return QApplication::palette().color(QPalette::Button);
        case Back::HighlightText: return QApplication::palette().color(QPalette::HighlightedText);
        case Back::Menu: return QApplication::palette("QMenu").color(QPalette::Window);
    }
    // Reached only for a value outside the enumerators; a default QColor is invalid and so matches
    // no real palette colour.
    return {};
}

TEST_F(ScreensTest, FramesMatchTheScreenTable) {
    // Sizeable windows are given by outer size; the classic frame adds 8 x 27.
    // clang-format off
    const FrameCase cases[] = {
        {"Form1", true, {197, 118}, {688, 435}, kAddress, Back::ButtonFace, 13},
        {"Form2", true, {321, 235}, {422, 218}, kAddress + " --- " + QString::fromUtf8(settings::AuthorCredit), Back::Menu, 11},
        {"Form3", true, {188, 135}, {665, 453}, "Die 4 Temperamente   --- " + kAddress, Back::HighlightText, 11},
        {"Form4", false, {34, 26}, {885, 681},
         "Fragebögen --- " + kAddress +
             " --> schauen Sie mal vorbei und laden Sie sich die neuste Version vom Kalvorin runter",
         Back::ButtonFace, 11},
        {"Form8", true, {260, 157}, {688, 453}, "Ergebnis des Kalvorines", Back::ButtonFace, 11},
        {"Form9", true, {358, 301}, {388, 108}, "Mitteilung", Back::ButtonFace, 11},
        {"Form10", false, {33, 45}, {935, 648}, "Sanguiniker --- sanguinisch  --- " + kAddress,
         Back::HighlightText, 11},
        {"Form11", false, {23, 15}, {963, 704}, "Choleriker --- cholerisch --- " + kAddress,
         Back::HighlightText, 11},
        {"Form12", false, {50, 26}, {913, 680}, "Phlegmatiker --- phlegmatisch --- " + kAddress,
         Back::HighlightText, 11},
        {"Form13", false, {63, 31}, {879, 699}, "Melancholiker --- melancholisch --- " + kAddress,
         Back::HighlightText, 11},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Adds the screen's name to each failure message in this pass, since the expectations
        // themselves carry no hint of which row they belong to.
        SCOPED_TRACE(c.form);
        const Form& form = screen(screens, c.form);
        // QWidget::pos() of a window includes its frame, unlike size() on the next line, so the
        // position needs no correction for the border.
        EXPECT_EQ(form.pos(), c.position);
        EXPECT_EQ(form.size(), c.clientSize);
        EXPECT_EQ(form.windowTitle(), c.caption);
        EXPECT_EQ(form.palette().color(QPalette::Window), expectedBackground(c.background));
        EXPECT_TRUE(form.autoFillBackground());
        EXPECT_EQ(form.font().pixelSize(), c.defaultFontPixels);
        EXPECT_EQ(form.font().family(), c.defaultFontPixels == 13 ? "Arial" : "MS Sans Serif");
        const auto flags = form.windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), !c.tool);
        // Equal minimum and maximum sizes are what makes a window unresizable in Qt. Comparing the
        // result with the flag also checks the opposite case: a sizeable screen must not have its
        // size pinned.
        EXPECT_EQ(form.minimumSize() == form.maximumSize(), c.tool);
        // The main screen is exempt because it is not opened on top of another one; the others
        // must block the rest of the application while they are open.
        if (&form != &screens.Form1()) {
            EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
        }
    }
}

// ---- Controls --------------------------------------------------------------------------

enum Style : unsigned { N = 0, B = 1, I = 2, U = 4 };

// One expected label. The last two members have defaults, so a row names a family or a fixed size
// only where it departs from Arial and from sizing to the text.
struct LabelCase {
    const char* form;
    QString name;
    QPoint pos;
    // An unset value and an empty string mean different things. Written as {} the label must hold
    // some non-blank text, whatever it is; written as "" it must be exactly empty, as the four
    // result lines on Form8 are before a test has been taken.
    std::optional<QString> text;  // unset: a build setting, only required to be there
    int pixels;
    // A combination of the Style bits: B | I | U gives 7, and the test masks out one bit at a
    // time. A bit that is not set is checked too, so a label that is unexpectedly bold fails.
    unsigned style;
    std::optional<QRgb> color;  // unset: the palette's window-text colour
    const char* family = "Arial";
    // When set, the label's size must match exactly and the checks that it fits its text are
    // skipped. Only the main screen's title uses it.
    std::optional<QSize> fixedSize = std::nullopt;
};

// These values carry no alpha byte. That is harmless because QColor::fromRgb ignores the alpha of
// a QRgb and yields an opaque colour, which is what the label palettes are compared with.
constexpr QRgb kRed = 0xCC0000, kGreen = 0x008000, kBlue = 0x0000FF, kNavy = 0x000080, kBlack = 0x000000,
               kWhite = 0xFFFFFF;

// Builds the full list of expected labels: a fixed table first, then two regular groups that are
// generated, twelve labels of the worked example on Form3 and twenty statements on Form4. Names in
// the generated groups are counted up, so the order of the loops is part of the expectation.
std::vector<LabelCase> labelCases() {
    // clang-format off
    std::vector<LabelCase> cases = {
        // Main screen
        {"Form1", "Label1", {224, 8}, "Der Kalvorin", 19, B, {}, "Comic Sans MS", QSize(226, 27)},
        {"Form1", "Label2", {40, 64}, "Willkommen,", 13, N, {}},
        {"Form1", "Label3", {40, 88},
         "Hiermit können Sie rausfinden welches Temperament Sie haben. Wir zeigen Ihnen die Schwächen und ", 13, N,
         {}},
        {"Form1", "Label4", {40, 112},
         "Stärken der einzelnen Temperamente, sowie was Sie im Leben und im Umgang mit Mitmenschen ", 13, N, {}},
        {"Form1", "Label5", {40, 136},
         "beachten sollten. Sie müssen nur 80 Fragen mit ja oder nein beantworten und das Programm zeigt ihnen",
         13, N, {}},
        {"Form1", "Label6", {40, 160},
         "zu wieviel % Sie cholerisch, sanguinisch, phlegmatisch und melancholisch sind.", 13, N, {}},
        {"Form1", "Label7", {8, 408}, kAddress, 16, B | I, kBlue},
        {"Form1", "Label8", {496, 416}, QStringLiteral("Version ") + settings::Version, 13, B, kBlue},
        // About box
        {"Form2", "Label3", {24, 24}, {}, 13, N, {}},
        {"Form2", "Label4", {24, 48}, "Sie können es von meiner Homepage " + kAddress, 13, N, {}},
        {"Form2", "Label2", {24, 72}, "kostenlos downloaden.", 13, N, {}},
        {"Form2", "Label1", {24, 96}, {}, 13, N, {}},
        {"Form2", "Label5", {24, 120}, "Bei Fragen, Anregungen und Kritik können Sie mir gerne mailen :", 13, N, {}},
        {"Form2", "Label6", {24, 144}, {}, 13, I, kBlue},
        {"Form2", "Label7", {24, 192}, "( look for a new/other version at " + kAddress + " )", 13, B | I, kWhite},
        // Overview
        {"Form3", "Label1", {232, 16}, "Die 4 Temperamente", 19, B | I, kBlack},
        {"Form3", "Label2", {40, 48}, "Es gibt 4 verschiedene Temperamente : ", 13, N, kBlack},
        {"Form3", "Label3", {40, 224},
         "Jeder Mensch hat ein Temperament, das sich mit diesen Grundtemperamenten beschreiben lässt.", 13, N,
         kBlack},
        {"Form3", "Label4", {40, 248},
         "( Genauso, wie sich die Position von jedem Punkt in einem Raum, mit den Achsen eines", 13, N, kBlack},
        {"Form3", "Label5", {40, 272},
         "Koordinatensystems bestimmen lässt, kann man mit Hilfe der 4 Grundtemperamente, das Temperament", 13, N,
         kBlack},
        {"Form3", "Label6", {40, 296}, "jedes Menschen beschreiben .)", 13, N, kBlack},
        {"Form3", "Label7", {40, 360}, "Zum Beispiel : ", 13, I, kBlack},
        // Questionnaire (the twenty statement rows are checked on their own)
        {"Form4", "Label21", {264, 8}, "Kreuzen Sie bitte ja oder nein an ...", 13, B | U, kRed},
        {"Form4", "Label22", {784, 8}, "1 von 4", 19, B | I, kGreen},
        {"Form4", "Label23", {24, 16}, "ja", 11, B, kGreen},
        {"Form4", "Label24", {48, 16}, "nein", 11, B, kRed},
        // Results
        {"Form8", "Label5", {32, 16}, "Ergebnis", 19, B | I | U, kBlue},
        {"Form8", "Label6", {16, 64}, "Sie sind :", 15, B, kBlack},
        {"Form8", "Label1", {48, 104}, "", 15, B, kBlack},
        {"Form8", "Label2", {48, 136}, "", 15, B, kBlack},
        {"Form8", "Label3", {48, 168}, "", 15, B, kBlack},
        {"Form8", "Label4", {48, 200}, "", 15, B, kBlack},
        {"Form8", "Label7", {32, 304},
         "Notieren Sie sich bitte das Ergebnis, da es weder gespeichert noch ausgedruckt werden kann", 13, N, kBlack},
        {"Form8", "Label8", {32, 328},
         "Das Temperament kann sich mit der Zeit ändern. Machen Sie diesen Test doch irgendwann wieder ", 13, N,
         kBlack},
        {"Form8", "Label9", {32, 352}, "und vergleichen Sie die Ergebnisse miteinander.", 13, N, kBlack},
        // Message
        {"Form9", "Label1", {16, 24}, "Kreuzen Sie bitte bei jeder Frage JA oder NEIN an !", 15, B, kRed},
        // Profile titles
        {"Form10", "Label1", {304, 0}, "sanguinisch  --- Sanguiniker", 21, I | U, kNavy, "Comic Sans MS"},
        {"Form11", "Label1", {312, 0}, "cholerisch  ---  Choleriker", 21, I | U, kNavy, "Comic Sans MS"},
        {"Form12", "Label1", {280, 0}, "phlegmatisch  ---  Phlegmatiker", 21, I | U, kNavy, "Comic Sans MS"},
        {"Form13", "Label1", {264, 0}, "melancholisch --- Melancholiker", 21, I | U, kNavy, "Comic Sans MS"},
    };
    // clang-format on
    // The overview's worked example: number at x 144, "%" at 168, adjective at 192.
    const struct {
        int y;
        // Kept as text because it is compared character by character; the trailing blank in "40 "
        // is therefore part of what the label must hold.
        const char* number;
        const char* adjective;
    } example[] = {{360, "55", "sanguinisch"},
                   {376, "40 ", "melancholisch"},
                   {392, "78", "cholerisch"},
                   {408, "50", "phlegmatisch"}};
    // Label1 to Label7 of Form3 are in the table above, so the example goes on at 8. Each row uses
    // three numbers, from left to right: the first row is Label8, Label9 and Label10, the last one
    // Label17, Label18 and Label19. Swapping the columns or rows would shift every name after
    // them.
    int label = 8;
    for (const auto& row : example) {
        for (const auto& [x, text] :
             {std::pair{144, row.number}, std::pair{168, "%"}, std::pair{192, row.adjective}}) {
            cases.push_back(
                {"Form3", QStringLiteral("Label%1").arg(label++), {x, row.y}, QString(text), 13, I, kBlack});
        }
    }
    // The questionnaire's statements stand at these tops, one per row.
    const int statementTops[] = {40,  64,  88,  112, 136, 176, 200, 224, 248, 272,
                                 312, 336, 360, 384, 408, 448, 472, 496, 520, 544};
    // Statements are numbered from 1 and the array from 0, hence the n - 1. The texts are those of
    // page 1, the page the questionnaire is expected to show before anyone has moved on. They come
    // from the item bank rather than being written out here, so this row checks the placement and
    // the wiring, not the wording.
    for (int n = 1; n <= 20; ++n) {
        cases.push_back({"Form4",
                         QStringLiteral("Label%1").arg(n),
                         {72, statementTops[n - 1]},
                         QString::fromUtf8(std::string(kalvorin::itemText(1, n))),
                         12,
                         N,
                         kBlack});
    }
    return cases;
}

// Walks the list from labelCases and compares position, text, font, colour and size of every label
// in it. The lookup is by screen and object name, so a renamed label shows up as a missing one.
TEST_F(ScreensTest, LabelsMatchTheLayoutTables) {
    for (const auto& c : labelCases()) {
        SCOPED_TRACE(std::string(c.form) + "." + c.name.toStdString());
        const auto* label = screen(screens, c.form).findChild<QLabel*>(c.name);
        // ASSERT rather than EXPECT, because the following lines dereference the pointer. A
        // missing label therefore ends the whole test, and the rows after it are not checked in
        // that run.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->pos(), c.pos);
        if (c.text)
            EXPECT_EQ(label->text(), *c.text);
        else
            EXPECT_FALSE(label->text().trimmed().isEmpty());
        const QFont font = label->font();
        EXPECT_EQ(font.family(), c.family);
        EXPECT_EQ(font.pixelSize(), c.pixels);
        EXPECT_EQ(font.bold(), bool(c.style & B));
        EXPECT_EQ(font.italic(), bool(c.style & I));
        EXPECT_EQ(font.underline(), bool(c.style & U));
        // With no colour in the row, the label is expected to follow the application's palette
        // instead of a fixed black, so the check also holds under a dark colour scheme.
        const QColor expected =
            c.color ? QColor::fromRgb(*c.color) : QApplication::palette().color(QPalette::WindowText);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), expected);
        // Three cases: a fixed size is compared exactly, a label with text must fit that text, and
        // an empty label without a fixed size is not measured at all.
        if (c.fixedSize) {
            EXPECT_EQ(label->size(), *c.fixedSize);
        } else if (!label->text().isEmpty()) {
            // Sized to its text: what QLabel itself would ask for, give or take a pixel.
            EXPECT_EQ(label->height(), label->sizeHint().height());
            EXPECT_LE(std::abs(label->width() - label->sizeHint().width()), 1)
                << "a label sizes itself to its text";
            // The tolerance of one pixel above works in both directions, so this line rules out
            // the harmful one: a label a pixel narrower than its text would cut it off.
            EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
        }
    }
    // The main screen's title stands on the menu colour.
    const auto* title = screens.Form1().findChild<QLabel*>("Label1");
    // A child widget does not paint its palette's Window colour unless this flag is set. Without
    // it the colour compared below could be right while the title still showed the form behind it.
    EXPECT_TRUE(title->autoFillBackground());
    EXPECT_EQ(title->palette().color(QPalette::Window),
              QApplication::palette("QMenu").color(QPalette::Window));
}

// One expected push button. The cross cursor is the default for a row; the button on Form9 is the
// exception and names the arrow.
struct ButtonCase {
    const char* form;
    const char* name;
    QRect geometry;
    // Includes the ampersand that marks the keyboard mnemonic, since QPushButton::text() returns
    // it unchanged: "zum &Test" reacts to Alt+T. A moved ampersand is a failure although the
    // caption looks nearly the same.
    QString text;
    Qt::CursorShape cursor = Qt::CrossCursor;
};

// Works in two passes. The first compares each listed button and counts the rows per screen; the
// second uses those counts to make sure that no screen has a button the table does not know about.
TEST_F(ScreensTest, ButtonsMatchTheLayoutTables) {
    const ButtonCase cases[] = {
        {"Form1", "Button1", {536, 160, 75, 17}, "mehr Infos"},
        {"Form1", "Button4", {272, 200, 145, 25}, "zum &Test"},
        {"Form1", "Button5", {272, 232, 145, 25}, "Die &4 Temperamente"},
        {"Form1", "Button3", {272, 264, 145, 25}, "&Copyright"},
        {"Form1", "Button6", {584, 416, 97, 17}, "B&eenden"},
        {"Form2", "Button1", {296, 152, 75, 25}, "&Ok"},
        {"Form3", "Button1", {32, 184, 97, 25}, "&sanguinisch"},
        {"Form3", "Button4", {192, 184, 97, 25}, "&melancholisch"},
        {"Form3", "Button2", {352, 184, 97, 25}, "&phlegmatisch"},
        {"Form3", "Button3", {512, 184, 97, 25}, "&cholerisch"},
        {"Form3", "Button6", {584, 424, 65, 17}, "B&eenden"},
        {"Form4", "Button1", {728, 584, 107, 25}, "&weiter"},
        {"Form8", "Button1", {24, 256, 129, 25}, "Stärken + Schwächen"},
        {"Form8", "Button2", {600, 432, 75, 17}, "beenden"},
        {"Form9", "Button1", {296, 64, 75, 25}, "zurück", Qt::ArrowCursor},
    };
    std::map<QString, int> perForm;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.name);
        const Form& form = screen(screens, c.form);
        const auto* button = form.findChild<QPushButton*>(c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), c.geometry);
        EXPECT_EQ(button->text(), c.text);
        EXPECT_EQ(button->cursor().shape(), c.cursor);
        // The button's font is compared with that of its own form, which FramesMatchTheScreenTable
        // checks against fixed values, so the table needs no font columns.
        EXPECT_EQ(button->font(), form.font()) << "buttons use their screen's default font";
        ++perForm[c.form];
    }
    // Screens without any row are included on purpose: looking them up in perForm inserts a count
    // of 0, so Form10 to Form13 must have no push button directly in their content. Form1, for
    // comparison, must have exactly 5.
    for (const auto* name :
         {"Form1", "Form2", "Form3", "Form4", "Form8", "Form9", "Form10", "Form11", "Form12", "Form13"})
        EXPECT_EQ(
            screen(screens, name).content().findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).size(),
            perForm[name])
            << name;
}

// The tab order differs from the order on the screen. From top to bottom the buttons are 1, 4, 5,
// 3 and 6, but the focus is expected to go 1, 3, 4, 5, 6, so sorting by position would break it.
TEST_F(ScreensTest, MainScreenTabOrder) {
    QStringList order;
    QWidget* w = screens.Form1().findChild<QWidget*>("Button1");
    // Follows the focus chain from Button1 and collects five stops. The inner loop skips widgets
    // that do not take the Tab key, such as labels. The chain is circular: if only four widgets
    // took the focus, Button1 would appear again as the fifth name and the comparison would fail.
    for (int i = 0; i < 5; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        order << w->objectName();
    }
    EXPECT_EQ(order.join(' ').toStdString(), "Button1 Button3 Button4 Button5 Button6");
}

// Ties the answer boxes to the statements: the expected position of each group box is derived from
// the actual top of the label beside it, so boxes and statements cannot drift apart. The label
// tops themselves are checked in LabelsMatchTheLayoutTables.
TEST_F(ScreensTest, QuestionnaireRowsStandWhereTheirStatementsAre) {
    const Form& form = screens.Form4();
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const int statementTop = form.findChild<QLabel*>(QStringLiteral("Label%1").arg(n))->y();
        const auto* box = form.findChild<QGroupBox*>(QStringLiteral("GroupBox%1").arg(n));
        ASSERT_NE(box, nullptr);
        // The box starts 8 pixels above its statement, and the radio buttons sit 8 pixels down
        // inside it, which brings them level with the text. In row 1 the statement is at 40, the
        // box at 32 and the buttons at 32 + 8 = 40.
        EXPECT_EQ(box->geometry(), QRect(16, statementTop - 8, 49, 25));
        EXPECT_TRUE(box->title().isEmpty());
        // The buttons are numbered in pairs, odd for yes and even for no: row 1 has 1 and 2, row
        // 20 has 39 and 40. They are searched for inside their own box because radio buttons
        // exclude one another among siblings; with a common parent, one answer would clear those
        // of the other rows.
        const auto* yes = box->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(2 * n - 1));
        const auto* no = box->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(2 * n));
        ASSERT_NE(yes, nullptr);
        ASSERT_NE(no, nullptr);
        EXPECT_EQ(yes->geometry(), QRect(8, 8, 15, 15));
        EXPECT_EQ(no->geometry(), QRect(32, 8, 15, 15));
        // In window coordinates the box's 16 is added to the button's own offset: 16 + 8 = 24 and
        // 16 + 32 = 48. These are the x positions of the "ja" and "nein" column headings on Form4,
        // so the columns line up.
        EXPECT_EQ(yes->mapTo(&form, QPoint()).x(), 24);
        EXPECT_EQ(no->mapTo(&form, QPoint()).x(), 48);
        EXPECT_TRUE(yes->text().isEmpty() && no->text().isEmpty());
        // No answer may be preselected, otherwise a row the user never touched would look
        // answered.
        EXPECT_FALSE(yes->isChecked() || no->isChecked());
    }
}

// ---- Pictures --------------------------------------------------------------------------

struct PictureCase {
    // Each row joins a picture box on a screen with the artwork it must show; the same table
    // drives the drawing test and the margin test below.
    const char* form;
    const char* name;
    QRect box;
    // Size of the picture in device-independent pixels, whatever the rendering. It may be smaller
    // than the box, which then stays partly empty, or larger, in which case the surplus is
    // clipped: the 111 x 109 picture in Form13's 105 x 105 Image2 loses 6 columns and 4 rows.
    QSize natural;
    // Base name of the resource; rendering() adds the folder, the suffix for the double-size
    // version and the extension.
    const char* picture;
};

const PictureCase kPictures[] = {
    {"Form3", "Image1", {32, 72, 97, 105}, {85, 100}, "overview_sanguine"},
    {"Form3", "Image3", {192, 72, 97, 105}, {91, 101}, "overview_melancholic"},
    {"Form3", "Image4", {352, 80, 105, 105}, {105, 92}, "overview_phlegmatic"},
    {"Form3", "Image2", {520, 72, 81, 105}, {73, 107}, "overview_choleric"},
    {"Form10", "Image1", {272, 32, 129, 145}, {125, 146}, "profile_sanguine_1"},
    {"Form10", "Image2", {432, 104, 105, 113}, {113, 111}, "profile_sanguine_2"},
    {"Form10", "Image3", {312, 216, 129, 121}, {126, 116}, "profile_sanguine_3"},
    {"Form10", "Image4", {432, 368, 137, 129}, {138, 123}, "profile_sanguine_4"},
    {"Form10", "Image5", {344, 456, 89, 145}, {77, 136}, "profile_sanguine_5"},
    {"Form11", "Image1", {312, 64, 105, 145}, {97, 143}, "profile_choleric_1"},
    {"Form11", "Image2", {440, 200, 129, 161}, {120, 156}, "profile_choleric_2"},
    {"Form11", "Image3", {304, 344, 105, 121}, {97, 121}, "profile_choleric_3"},
    {"Form11", "Image4", {440, 408, 105, 137}, {140, 131}, "profile_choleric_4"},
    {"Form11", "Image5", {360, 584, 105, 105}, {114, 114}, "profile_choleric_5"},
    {"Form12", "Image1", {344, 48, 105, 89}, {101, 89}, "profile_phlegmatic_1"},
    {"Form12", "Image2", {344, 152, 105, 105}, {105, 99}, "profile_phlegmatic_2"},
    {"Form12", "Image3", {352, 272, 105, 105}, {85, 95}, "profile_phlegmatic_3"},
    {"Form12", "Image4", {352, 392, 105, 105}, {101, 89}, "profile_phlegmatic_4"},
    {"Form12", "Image5", {352, 536, 105, 105}, {89, 99}, "profile_phlegmatic_5"},
    {"Form13", "Image1", {360, 56, 105, 105}, {87, 96}, "profile_melancholic_1"},
    {"Form13", "Image2", {352, 168, 105, 105}, {111, 109}, "profile_melancholic_2"},
    {"Form13", "Image3", {360, 288, 105, 105}, {105, 101}, "profile_melancholic_3"},
    {"Form13", "Image4", {360, 424, 105, 105}, {105, 101}, "profile_melancholic_4"},
    {"Form13", "Image5", {368, 560, 105, 105}, {73, 91}, "profile_melancholic_5"},
};

// The part of a picture that its box shows: the box clips what lies beyond it.
QRect visiblePart(const PictureCase& c) { return QRect(QPoint(0, 0), c.natural.boundedTo(c.box.size())); }

// Mean and largest difference between two images over their first `size` device pixels, summed
// over the three colour channels.
std::pair<double, int> difference(const QImage& a, const QImage& b, QSize size) {
    // Both images must be at least as large as the given size, since pixel() is called without a
    // range check here, and the size must not be empty because the area is the divisor at the end.
    // Example: in a 5 x 2 area where a single pixel differs by 10 in each channel, the result is a
    // mean of 3.0 and a largest difference of 30.
    long long sum = 0;
    int worst = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d =
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            sum += d;
            worst = std::max(worst, d);
        }
    }
    return {double(sum) / (size.width() * size.height()), worst};
}

QImage rendering(const PictureCase& c, int scale) {
    return loadJpegResource(QStringLiteral(":/pictures/%1%2.jpg").arg(c.picture, scale == 2 ? "@2x" : ""));
}

// Each box draws the rendering made for its screen's device pixel ratio at the picture's natural
// size, from the top-left corner, clipped to the box: at ratio 1 the 1x rendering and at ratio 2
// (QT_SCALE_FACTOR=2) the 2x one, device pixel for device pixel; in between, the 2x one scaled down.
TEST_F(ScreensTest, PictureBoxesDrawTheRenderingForTheDevicePixelRatio) {
    for (const auto& c : kPictures) {
        SCOPED_TRACE(std::string(c.form) + "." + c.name);
        const auto* box = screen(screens, c.form).findChild<PictureBox*>(c.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->geometry(), c.box);
        // The ratio is read from the box rather than assumed, so the same test covers whatever
        // scaling it is run under and picks the expected rendering from it.
        const qreal ratio = box->devicePixelRatioF();
        // The device-independent size is the pixel size divided by the picture's own ratio. A 2x
        // picture that must report 85 x 100 therefore has to hold 170 x 200 pixels.
        EXPECT_EQ(box->picture().deviceIndependentSize(), QSizeF(c.natural));
        EXPECT_EQ(box->picture().devicePixelRatio(), ratio > 1.0 ? 2.0 : 1.0);

        // grab() paints the widget into a pixmap and is not a const method, hence the cast.
        // Converting both sides to the same format without alpha lets the pixels be compared
        // directly.
        const QImage shown =
            const_cast<PictureBox*>(box)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The comparison covers just the visible part, in device pixels. With a fractional ratio
        // the rounding may go either way: 105 x 1.5 is 157.5 and becomes 158. Limiting the size to
        // the grabbed image keeps difference() from reading past its edge.
        const QSize device = (QSizeF(visiblePart(c).size()) * ratio).toSize().boundedTo(shown.size());
        // Gives a stored rendering at the size it should have on this screen. Where the rendering
        // already has that size, as the 1x one at ratio 1 or the 2x one at ratio 2, scaling leaves
        // its pixels untouched, and that is what makes the exact comparison below possible.
        const auto at = [&](int scale) {
            return rendering(c, scale)
                .scaled(c.natural * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        };
        if (ratio == 1.0 || ratio == 2.0) {
            // The second value is the largest difference of any single pixel, so 0 demands that
            // every pixel is identical; a small mean could hide a picture shifted by one pixel.
            EXPECT_EQ(difference(shown, at(int(ratio)), device).second, 0);
        } else {
            // Nearer the 2x rendering than the 1x one, each scaled to the screen.
            EXPECT_LT(difference(shown, at(2), device).first, difference(shown, at(1), device).first);
        }
    }
}

// Every drawing keeps a margin of a few pixels to the edges of the part of it that its box shows,
// in both renderings.
TEST(Pictures, EveryDrawingKeepsAMarginInsideItsBox) {
    // In pixels of the 1x rendering; multiplied by the scale below, it is 6 pixels in the 2x one,
    // so both versions are held to the same visible margin.
    constexpr int kMargin = 3;
    for (const auto& c : kPictures) {
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(std::string(c.picture) + (scale == 2 ? "@2x" : ""));
            const QImage picture = rendering(c, scale);
            ASSERT_FALSE(picture.isNull());
            // Grows into the bounding box of everything drawn, because uniting a null rectangle
            // with a pixel yields that pixel. If no pixel is dark enough it stays null, and as
            // QRect::contains() is false for a null rectangle, a blank picture fails as well.
            QRect drawn;
            // Scans the whole picture, including what the box clips, so that artwork lying beyond
            // the box is found and not just artwork near its edge.
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb p = picture.pixel(x, y);
                    // Drawn: as dark as the palest tint of the artwork (0xE7 in #ECE7F6) or darker.
                    // The JPEG's ringing beside saturated strokes stays paler than that.
                    if (std::min({qRed(p), qGreen(p), qBlue(p)}) < 232) drawn |= QRect(x, y, 1, 1);
                }
            }
            const QRect visible(QPoint(0, 0), visiblePart(c).size() * scale);
            // The visible area shrunk by the margin on all four sides. Form11's Image4 is 140 x
            // 131 in a box 105 wide, so at 1x the visible part is 105 x 131 and the drawing has to
            // stay within columns 3 to 101 and rows 3 to 127.
            const QRect inside =
                visible.adjusted(kMargin * scale, kMargin * scale, -kMargin * scale, -kMargin * scale);
            EXPECT_TRUE(inside.contains(drawn))
                << "drawn " << testing::PrintToString(drawn) << " in " << testing::PrintToString(visible);
        }
    }
}

// ---- Profiles ----------------------------------------------------------------------------

struct ProfileCase {
    // Expected structure of one profile screen: four sections, each with the top of its heading
    // and the number of text lines in its left and right column. The wording of the lines is not
    // part of it.
    const char* form;
    std::array<int, 4> headingY;
    std::array<std::pair<int, int>, 4> lines;  // left / right per section
};

// Sorts the labels of a profile screen into headings and lines by their look, then compares the
// headings one by one and the positions of all lines at once. Since the expected positions are
// computed from the counts, a missing, surplus or misplaced line makes the lists differ.
TEST_F(ScreensTest, ProfileSectionsHaveTheirHeadingsAndLineCounts) {
    const char* headings[] = {"Gefühlseigenschaften", "Beziehung zu anderen", "Arbeit und andere Aktivitäten",
                              "Das Wichtigste"};
    const ProfileCase cases[] = {
        {"Form10", {32, 232, 416, 552}, {{{9, 11}, {8, 8}, {5, 7}, {2, 2}}}},
        {"Form11", {32, 184, 360, 584}, {{{6, 6}, {8, 9}, {11, 9}, {4, 4}}}},
        {"Form12", {32, 184, 376, 584}, {{{6, 7}, {9, 8}, {7, 8}, {2, 1}}}},
        {"Form13", {32, 200, 392, 584}, {{{7, 6}, {9, 10}, {8, 6}, {4, 2}}}},
    };
    // Lines in both columns start 32 px below their heading and follow 16 px apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const Form& form = screen(screens, c.form);
        std::vector<const QLabel*> headingLabels;
        std::vector<QPoint> lines, expectedLines;
        for (const auto* label : form.findChildren<QLabel*>()) {
            // The title has been checked with the other labels. It is italic and underlined but
            // not bold, so without this line it would be counted among the text lines.
            if (label->objectName() == "Label1") continue;
            if (label->font().bold())
                headingLabels.push_back(label);
            else
                lines.push_back(label->pos());
        }
        // Must hold before the loop, which indexes this list up to 3. The headings are matched in
        // the order findChildren returns them, so they have to be created in the order of their
        // sections.
        ASSERT_EQ(headingLabels.size(), 4u);
        for (std::size_t s = 0; s < 4; ++s) {
            const QLabel* heading = headingLabels[s];
            EXPECT_EQ(heading->text(), QString::fromUtf8(headings[s]));
            EXPECT_EQ(heading->pos(), QPoint(32, c.headingY[s]));
            EXPECT_TRUE(heading->font().italic() && heading->font().underline());
            EXPECT_EQ(heading->font().pixelSize(), 13);
            // The left column starts at x 32 and the right one at 584. In Form10's first section
            // the heading is at 32, so its lines start at 64; the eleventh on the right is at 64 +
            // 16 * 10 = 224, just above the next heading at 232.
            for (int i = 0; i < c.lines[s].first; ++i)
                expectedLines.emplace_back(32, c.headingY[s] + 32 + 16 * i);
            for (int i = 0; i < c.lines[s].second; ++i)
                expectedLines.emplace_back(584, c.headingY[s] + 32 + 16 * i);
        }
        // QPoint has no ordering of its own. Sorting both lists by x and then y makes the
        // comparison independent of the order in which the labels were created.
        const auto byPosition = [](QPoint a, QPoint b) {
            return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y());
        };
        std::sort(lines.begin(), lines.end(), byPosition);
        std::sort(expectedLines.begin(), expectedLines.end(), byPosition);
        EXPECT_EQ(lines, expectedLines);
    }
}

// Spot checks on the text data itself, without any screen. The match is on a whole line, so a
// phrase that is merely part of a longer line does not count.
TEST(ProfileText, QuotedPhrasesStandInTheSanguineProfile) {
    const auto& text = kalvorin::profileText(kalvorin::Temperament::Sanguine);
    const auto has = [](const std::vector<std::string_view>& lines, std::string_view phrase) {
        return std::find(lines.begin(), lines.end(), phrase) != lines.end();
    };
    EXPECT_TRUE(has(text[0].left, "Warm und lebhaft"));
    EXPECT_TRUE(has(text[0].right, "Weint leicht"));
    // This phrase may stand in either column of the last section, so only its section is pinned.
    EXPECT_TRUE(has(text[3].left, "Zu denken vor dem Sprechen") ||
                has(text[3].right, "Zu denken vor dem Sprechen"));
}

// ---- Nothing overlaps or is cut off ------------------------------------------------------

// Every direct control of an open screen lies inside the window, every label is wide enough
// for its text, and no label runs into another control.
void expectNothingOverlaps(const Form& form, const std::string& when) {
    // Takes only the direct children of the content, which share one coordinate system; that is
    // what allows their geometries to be compared with each other below. Radio buttons inside a
    // group box are represented by the box.
    std::vector<const QWidget*> controls;
    for (const auto* w : form.content().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        // Overlays that draw only a focus frame lie over what they frame.
        if (!w->isWindow() && !w->testAttribute(Qt::WA_TransparentForMouseEvents)) controls.push_back(w);
    const QRect client = form.rect();
    for (const auto* a : controls) {
        // The position is mapped to the form because the geometry of a control is relative to the
        // content widget, not to the window.
        EXPECT_TRUE(client.contains(QRect(a->mapTo(&form, QPoint(0, 0)), a->size())))
            << a->objectName().toStdString() << " leaves the window" << when;
        const auto* label = qobject_cast<const QLabel*>(a);
        // From here on only labels are examined. A label is compared with every other kind of
        // control, but two controls that are both not labels are not checked against each other.
        if (!label) continue;
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()))
            << label->objectName().toStdString() << " is too narrow for its text" << when;
        // Rectangles that merely touch do not intersect, so neighbours without a gap pass. Two
        // overlapping labels are reported twice, once from the side of each.
        for (const auto* b : controls) {
            if (a != b && a->geometry().intersects(b->geometry()))
                ADD_FAILURE() << a->objectName().toStdString() << " runs into "
                              << b->objectName().toStdString() << when;
        }
    }
}

// Opens the screens one after another and measures them with their real fonts. Form8 and Form4
// need preparation, because their text changes while the program runs and the initial state would
// not show the worst case.
TEST_F(ScreensTest, NoTextRunsIntoAnotherControlOrPastTheWindowEdge) {
    // The result lines at the widest values they can take, written as the questionnaire
    // writes them: into the hidden results screen.
    const auto lines = screens.Form8().resultLabels();
    lines[0]->setText("98 % phlegmatisch");
    lines[1]->setText("99 % sanguinisch");
    lines[2]->setText("0,3 % cholerisch");
    lines[3]->setText("99 % melancholisch");

    for (Form* form : screens.forms()) {
        SCOPED_TRACE(form->objectName().toStdString());
        form->show();  // as ShowModal shows it, without the nested event loop
        // Lets the pending show and layout events run, so that the measurements see the window as
        // the user would.
        QApplication::processEvents();
        if (form == &screens.Form4()) {
            // Every page's statements, set on the open questionnaire.
            for (int page = 1; page <= 4; ++page) {
                // All four pages of twenty statements go through the same twenty labels, so a long
                // statement on a later page could run out of the window although page 1 fits.
                for (int n = 1; n <= 20; ++n)
                    form->findChild<QLabel*>(QStringLiteral("Label%1").arg(n))
                        ->setText(QString::fromUtf8(std::string(kalvorin::itemText(page, n))));
                QApplication::processEvents();
                expectNothingOverlaps(*form, " on page " + std::to_string(page));
            }
        } else {
            expectNothingOverlaps(*form, {});
        }
        // The main screen stays open, as it does beneath the others in use. The rest are
        // application-modal and are closed again before the next one is shown.
        if (form != &screens.Form1()) form->hide();
    }
    // Guards the check itself: had the texts set at the top been lost or the labels not grown, the
    // overlap test would have passed on nearly empty labels.
    for (const auto* line : lines) EXPECT_GT(line->width(), 100) << "a result line was measured";
}

// QLabel::setText is not virtual, so a version in a derived class is bypassed when the call goes
// through a QLabel reference, the property system or a connected slot. Each of these routes is
// tried, and the label has to adjust its width in all of them.
TEST_F(ScreensTest, LabelsFitTheirTextHoweverItIsSet) {
    using Set = std::function<void(QLabel&, const QString&)>;
    // clang-format off
    const std::pair<const char*, Set> ways[] = {
        {"QLabel::setText", [](QLabel& l, const QString& t) { l.setText(t); }},
        {"text property", [](QLabel& l, const QString& t) { l.setProperty("text", t); }},
        {"signal", [](QLabel& l, const QString& t) {
             // Any signal carrying a QString would do; changing an object's name is a handy one.
             // The connection is direct within one thread, so the text has arrived before the
             // sender goes out of scope.
             QObject sender;
             QObject::connect(&sender, &QObject::objectNameChanged, &l, &QLabel::setText);
             sender.setObjectName(t);
         }},
    };
    // clang-format on
    QLabel& welcome = *screens.Form1().control<QLabel>("Label2");  // on the open main screen
    const QString original = welcome.text();
    for (const auto& [way, set] : ways) {
        SCOPED_TRACE(way);
        // Contains the original text in full, so it is certain to need more room, and names the
        // route so that a failure message shows which one was used.
        const QString longer = original + QStringLiteral(" und noch viel mehr Text als vorher (%1)").arg(way);
        set(welcome, longer);
        QApplication::processEvents();
        EXPECT_GE(welcome.width(), QFontMetrics(welcome.font()).horizontalAdvance(longer));
        set(welcome, original);
        QApplication::processEvents();
        // The way back matters as much: a label that only ever grew would keep the longer width
        // and could cover its neighbour.
        EXPECT_LT(welcome.width(), QFontMetrics(welcome.font()).horizontalAdvance(longer));
    }
    QFont bigger = welcome.font();
    bigger.setPixelSize(26);
    welcome.setFont(bigger);
    // No events are processed between setting the font and this check, so the label must have
    // adapted by the time setFont returns. The text is unchanged; only the size doubles from 13 to
    // 26 pixels.
    EXPECT_GE(welcome.width(), QFontMetrics(bigger).horizontalAdvance(original)) << "a new font";
}

}  // namespace

namespace {

// Covers the five screens that FramesMatchTheScreenTable lists as sizeable. Their controls have
// fixed positions: a larger window shows more empty space and a smaller one cuts the contents off,
// but nothing is laid out anew.
TEST_F(ScreensTest, ResizingASizeableScreenNeitherMovesNorScalesItsContents) {
    for (Form* form : std::initializer_list<Form*>{&screens.Form4(), &screens.Form10(), &screens.Form11(),
                                                   &screens.Form12(), &screens.Form13()}) {
        SCOPED_TRACE(form->objectName().toStdString());
        std::map<QString, QRect> before;
        // Searches at every depth, so the group boxes' radio buttons on Form4 are included.
        // Geometry is relative to the parent, which means a button is checked for its place inside
        // its box.
        const auto controls = form->content().findChildren<QWidget*>();
        for (const auto* w : controls) before[w->objectName()] = w->geometry();
        const QSize original = form->size();
        // One size is smaller and one larger than any of the five designs, the largest of which is
        // 963 wide and 704 high, so both shrinking and growing are exercised.
        for (const QSize size : {QSize(400, 300), QSize(1600, 1100)}) {
            form->resize(size);
            QApplication::processEvents();
            // Also proves that no minimum size derived from the contents holds the window open;
            // without this, the geometry check could pass because nothing had been resized.
            EXPECT_EQ(form->size(), size) << "a sizeable screen can be resized";
            for (const auto* w : controls)
                EXPECT_EQ(w->geometry(), before[w->objectName()]) << w->objectName().toStdString();
        }
        form->resize(original);
    }
}

}  // namespace
