#include "results_screen.h"

#include "overview_screen.h"
#include "screen_set.h"

#include "accessibility.h"

#include <QKeyEvent>
#include <QLocale>

using namespace kit;

namespace {

const FontSpec kLine{kArial, 15, FontStyle::Bold};
const FontSpec kNote{kArial, 13};

FrameSpec frame() {
    // clang-format off
    return {FrameSpec::ToolWindow, {260, 157}, {688, 453}, Surface::ButtonFace, {kMsSansSerif, 11},
            "Ergebnis des Kalvorines", "Ergebnis"};
    // clang-format on
}

}  // namespace

TForm8::TForm8(ScreenSet& screens) : Form(frame()), screens_(screens) {
    setObjectName("Form8");
    // clang-format off
    const LabelSpec labels[] = {
        {"Label5", {32, 16}, "Ergebnis", {kArial, 19, FontStyle::Bold | FontStyle::Italic | FontStyle::Underline}, ink::blue},
        {"Label6", {16, 64}, "Sie sind :", kLine, ink::windowText},
        {"Label1", {48, 104}, "", kLine, ink::windowText},
        {"Label2", {48, 136}, "", kLine, ink::windowText},
        {"Label3", {48, 168}, "", kLine, ink::windowText},
        {"Label4", {48, 200}, "", kLine, ink::windowText},
        {"Label7", {32, 304},
         "Notieren Sie sich bitte das Ergebnis, da es weder gespeichert noch ausgedruckt werden kann", kNote,
         ink::windowText},
        {"Label8", {32, 328},
         "Das Temperament kann sich mit der Zeit ändern. Machen Sie diesen Test doch irgendwann wieder ", kNote,
         ink::windowText},
        {"Label9", {32, 352}, "und vergleichen Sie die Ergebnisse miteinander.", kNote, ink::windowText},
    };
    // clang-format on
    addLabels(content(), labels);
    Label1 = control<Label>("Label1");
    Label2 = control<Label>("Label2");
    Label3 = control<Label>("Label3");
    Label4 = control<Label>("Label4");
    readAsOne(*control<Label>("Label8"), {control<Label>("Label9")});  // one sentence on two lines
    // The note is drawn without its full stop; read, it ends its sentence.
    control<Label>("Label7")->setAccessibleName(control<Label>("Label7")->text() + QLatin1Char('.'));
    // Read as it opens, not again on the way back from the overview (see showResult).
    setAccessibleRole(*this, QAccessible::Window);

    // For the keyboard and screen readers, Tab stops at the heading and at each result line;
    // "Sie sind :" carries the four lines as sentences, to be read when the screen opens.
    Label* heading = control<Label>("Label5");
    stops_.add(content(), QAccessible::Heading, heading->text(), {heading});
    for (Label* line : resultLabels()) stops_.add(content(), QAccessible::Paragraph, "", {line});

    const ButtonBinding<TForm8> buttons[] = {
        {{"Button1", {24, 256}, {129, 25}, "Stärken + Schwächen"}, &TForm8::Button1Click},
        {{"Button2", {600, 432}, {75, 17}, "beenden"}, &TForm8::Button2Click},
    };
    addButtons(*this, buttons);
}

void TForm8::showResult(const kalvorin::TemperamentResult& result) {
    // The separator of the user's regional settings, from the environment (LC_ALL,
    // LC_NUMERIC, LANG), which Qt reads whether or not the locale is generated.
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    const auto lines = kalvorin::resultLines(result, separator);
    const auto labels = resultLabels();
    QString heard = QStringLiteral("Sie sind:");
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QString line = QString::fromStdString(lines[i]);
        labels[i]->setText(line);
        stops_.stops()[i + 1]->setAccessibleName(line + QLatin1Char('.'));
        heard = joinForReading({heard, line + QLatin1Char('.')});
    }
    control<Label>("Label6")->setAccessibleName(heard);
    setReadOnOpening(joinForReading(
        {heard, control<Label>("Label7")->accessibleName(), control<Label>("Label8")->accessibleName()}));
}

void TForm8::showEvent(QShowEvent* event) {
    Form::showEvent(event);   // sizes the labels the stops cover
    stops_.readFromTheTop();  // from the heading down
}

void TForm8::keyPressEvent(QKeyEvent* event) {
    // Escape closes a dialog, but here it would throw away the result the screen asks the
    // user to write down: only "beenden" and the close box end it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    Form::keyPressEvent(event);
}

void TForm8::Button1Click() { screens_.Form3().ShowModal(); }
void TForm8::Button2Click() { Close(); }
