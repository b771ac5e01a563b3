/*
 * Builds a modal screen that explains the four temperaments with text, pictures and a small
 * percentage example, and opens a profile for each. The constructor works in steps that depend on
 * each other: labels are created first, then given the names screen readers hear, and only then
 * gathered into the text read on opening. The profile buttons all go through one switch, which
 * runs the chosen profile on top of this screen.
 */
#include "overview_screen.h"

#include "accessibility.h"
#include "build_settings.h"
#include "profile_screen.h"
#include "screen_set.h"

using namespace kit;

namespace {

const FontSpec kBody{kArial, 13};
const FontSpec kExample{kArial, 13, FontStyle::Italic};

// As a ToolWindow it cannot be resized by the user and is application modal, so the screen it was
// opened from takes no input meanwhile.
FrameSpec frame() {
    // clang-format off
    return {FrameSpec::ToolWindow, {188, 135}, {665, 453}, Surface::HighlightText, {kMsSansSerif, 11},
            "Die 4 Temperamente   --- " + QString::fromUtf8(settings::PublisherAddress), "Die 4 Temperamente"};
    // clang-format on
}

// The worked example: four rows of number, "%" and adjective.
struct ExampleRow {
    // Rows are 16 pixels apart, the first level with "Zum Beispiel :" at 360.
    int y;
    const char* number;
    const char* adjective;
};
// clang-format off
constexpr ExampleRow kExampleRows[] = {
    {360, "55", "sanguinisch"}, {376, "40 ", "melancholisch"}, {392, "78", "cholerisch"}, {408, "50", "phlegmatisch"}};
// clang-format on
constexpr int kNumberX = 144;
constexpr int kPercentX = 168;
constexpr int kAdjectiveX = 192;

}  // namespace

TForm3::TForm3(ScreenSet& screens) : Form(frame()), screens_(screens) {
    setObjectName("Form3");
    // clang-format off
    const LabelSpec labels[] = {
        {"Label1", {232, 16}, "Die 4 Temperamente", {kArial, 19, FontStyle::Bold | FontStyle::Italic}, ink::windowText},
        {"Label2", {40, 48}, "Es gibt 4 verschiedene Temperamente : ", kBody, ink::windowText},
        {"Label3", {40, 224},
         "Jeder Mensch hat ein Temperament, das sich mit diesen Grundtemperamenten beschreiben lässt.", kBody,
         ink::windowText},
        {"Label4", {40, 248},
         "( Genauso, wie sich die Position von jedem Punkt in einem Raum, mit den Achsen eines", kBody,
         ink::windowText},
        {"Label5", {40, 272},
         "Koordinatensystems bestimmen lässt, kann man mit Hilfe der 4 Grundtemperamente, das Temperament",
         kBody, ink::windowText},
        {"Label6", {40, 296}, "jedes Menschen beschreiben .)", kBody, ink::windowText},
        {"Label7", {40, 360}, "Zum Beispiel : ", kExample, ink::windowText},
    };
    // clang-format on
    addLabels(content(), labels);

    readAsHeading(*control<QLabel>("Label1"));
    readAsOne(*control<QLabel>("Label4"), {control<QLabel>("Label5"), control<QLabel>("Label6")});

    // The example is read as one line after "Zum Beispiel :", its rows parted by commas;
    // its cells alone are too short for a screen reader to read when the window opens.
    QStringList example;
    // Label1 to Label7 are taken above; the twelve cells become Label8 to Label19, which keeps
    // object names unique for lookups by name.
    int next = 8;
    for (const auto& row : kExampleRows) {
        // The counter is captured by reference, so numbering runs on across rows: the second row
        // starts at Label11. Cells are hidden because Label7 speaks for them.
        const auto add = [this, &next](int x, int y, const QString& text) {
            const QString name = QStringLiteral("Label%1").arg(next++);
            hideFromScreenReaders(*addLabel(content(), {name, {x, y}, text, kExample, ink::windowText}));
        };
        add(kNumberX, row.y, row.number);
        add(kPercentX, row.y, "%");
        add(kAdjectiveX, row.y, row.adjective);
        example << joinForReading({row.number, "%", row.adjective});
    }
    auto* exampleLabel = control<QLabel>("Label7");
    // Gives "Zum Beispiel : 55 % sanguinisch, 40 % melancholisch, ..." and has to be set before
    // spoken("Label7") reads it below.
    exampleLabel->setAccessibleName(joinForReading({exampleLabel->text(), example.join(", ")}));

    // Read as it opens, not again on the way back from a profile: a window whose text is its
    // description, as screen readers read a dialog's labels each time it becomes active.
    setAccessibleRole(*this, QAccessible::Window);
    // Prefers the accessible name, since a label may speak for more than it draws: Label4 also
    // covers Label5 and Label6, and Label7 the example rows. Without a name, the drawn text is
    // used.
    const auto spoken = [this](const char* name) {
        const auto* label = control<QLabel>(name);
        return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
    };
    setReadOnOpening(
        joinForReading({spoken("Label2"), spoken("Label3"), spoken("Label4"), spoken("Label7")}));

    // clang-format off
    const PictureSpec pictures[] = {
        {"Image1", {32, 72}, {97, 105}, ":/pictures/overview_sanguine.jpg",
         "Der Sanguiniker lacht und winkt fröhlich zum Gruß."},
        {"Image3", {192, 72}, {97, 105}, ":/pictures/overview_melancholic.jpg",
         "Der Melancholiker steht nachdenklich da, die Hand am Kinn, zwischen fallenden Blättern."},
        {"Image4", {352, 80}, {105, 105}, ":/pictures/overview_phlegmatic.jpg",
         "Der Phlegmatiker hält gelassen eine dampfende Tasse, ringsum liegt Schnee."},
        {"Image2", {520, 72}, {81, 105}, ":/pictures/overview_choleric.jpg",
         "Der Choleriker stemmt entschlossen die Hände in die Hüften."},
    };
    // clang-format on
    for (const auto& spec : pictures) addPicture(content(), spec);

    // Listed from left to right under the pictures, not by number: Button4 at x 192 belongs to
    // Image3, Button2 at 352 to Image4.
    const ButtonBinding<TForm3> buttons[] = {
        {{"Button1", {32, 184}, {97, 25}, "&sanguinisch"}, &TForm3::Button1Click},
        {{"Button4", {192, 184}, {97, 25}, "&melancholisch"}, &TForm3::Button4Click},
        {{"Button2", {352, 184}, {97, 25}, "&phlegmatisch"}, &TForm3::Button2Click},
        {{"Button3", {512, 184}, {97, 25}, "&cholerisch"}, &TForm3::Button3Click},
        {{"Button6", {584, 424}, {65, 17}, "B&eenden"}, &TForm3::Button6Click},
    };
    addButtons(*this, buttons);
}

// ShowModal returns only once the profile has closed, after handing the keyboard back to this
// screen if it is still visible. There is no default case, so a new Temperament value opens
// nothing until it gets a case here.
void TForm3::openProfile(kalvorin::Temperament temperament) {
    using kalvorin::Temperament;
    switch (temperament) {
        case Temperament::Sanguine: screens_.Form10().ShowModal(); break;
        case Temperament::Choleric: screens_.Form11().ShowModal(); break;
        case Temperament::Phlegmatic: screens_.Form12().ShowModal(); break;
        case Temperament::Melancholic: screens_.Form13().ShowModal(); break;
    }
}

void TForm3::Button1Click() { openProfile(kalvorin::Temperament::Sanguine); }
void TForm3::Button2Click() { openProfile(kalvorin::Temperament::Phlegmatic); }
void TForm3::Button3Click() { openProfile(kalvorin::Temperament::Choleric); }
void TForm3::Button4Click() { openProfile(kalvorin::Temperament::Melancholic); }
void TForm3::Button6Click() { Close(); }

// clang-format on
