#include "main_screen.h"

#include "about_box.h"
#include "accessibility.h"
#include "build_settings.h"
#include "overview_screen.h"
#include "questionnaire_screen.h"
#include "screen_set.h"

#include <QKeyEvent>

using namespace kit;

namespace {

const FontSpec kBody{kArial, 13};

FrameSpec frame() {
    // clang-format off
    return {FrameSpec::MainWindow, {197, 118}, {688, 435}, Surface::ButtonFace, kBody,
            QString::fromUtf8(settings::PublisherAddress), "Der Kalvorin"};
    // clang-format on
}

}  // namespace

TForm1::TForm1(ScreenSet& screens) : Form(frame()), screens_(screens) {
    setObjectName("Form1");
    // The program's main window, whatever kind of window it is built from.
    setAccessibleRole(*this, QAccessible::Window);
    // clang-format off
    const LabelSpec labels[] = {
        {"Label1", {224, 8}, "Der Kalvorin", {kComicSans, 19, FontStyle::Bold}, ink::windowText, QSize{226, 27},
         Surface::Menu, Qt::AlignCenter},
        {"Label2", {40, 64}, "Willkommen,", kBody},
        {"Label3", {40, 88},
         "Hiermit können Sie rausfinden welches Temperament Sie haben. Wir zeigen Ihnen die Schwächen und ",
         kBody},
        {"Label4", {40, 112},
         "Stärken der einzelnen Temperamente, sowie was Sie im Leben und im Umgang mit Mitmenschen ", kBody},
        {"Label5", {40, 136},
         "beachten sollten. Sie müssen nur 80 Fragen mit ja oder nein beantworten und das Programm zeigt ihnen",
         kBody},
        {"Label6", {40, 160},
         "zu wieviel % Sie cholerisch, sanguinisch, phlegmatisch und melancholisch sind.", kBody},
        {"Label7", {8, 408}, QString::fromUtf8(settings::PublisherAddress), {kArial, 16, FontStyle::Bold | FontStyle::Italic},
         ink::blue},
        {"Label8", {496, 416}, QStringLiteral("Version ") + settings::Version, {kArial, 13, FontStyle::Bold}, ink::blue},
    };
    // clang-format on
    addLabels(content(), labels);

    // Screen readers hear the welcome text as the window's description, said when the window
    // first opens (the window's name says the title); it is one label for reading on
    // request. Drawn, the greeting "Willkommen," stands on a line of its own; read, it ends
    // its sentence, so that the text does not run on "Willkommen, Hiermit".
    auto* greeting = control<QLabel>("Label2");
    QString welcome = greeting->text();
    welcome.chop(1);
    QString description = welcome + '!';
    for (const char* name : {"Label3", "Label4", "Label5", "Label6"})
        description = joinForReading({description, control<QLabel>(name)->text()});
    hideFromScreenReaders(*control("Label1"));
    readAsOne(*greeting, {control<QLabel>("Label3"), control<QLabel>("Label4"), control<QLabel>("Label5"),
                          control<QLabel>("Label6")});
    greeting->setAccessibleName(description);
    setReadOnOpening(description);

    // Created in the keyboard's tab order.
    const ButtonBinding<TForm1> buttons[] = {
        {{"Button1", {536, 160}, {75, 17}, "mehr Infos"}, &TForm1::Button1Click},
        {{"Button3", {272, 264}, {145, 25}, "&Copyright"}, &TForm1::Button3Click},
        {{"Button4", {272, 200}, {145, 25}, "zum &Test"}, &TForm1::Button4Click},
        {{"Button5", {272, 232}, {145, 25}, "Die &4 Temperamente"}, &TForm1::Button5Click},
        {{"Button6", {584, 416}, {97, 17}, "B&eenden"}, &TForm1::Button6Click},
    };
    addButtons(*this, buttons);
    for (std::size_t i = 1; i < std::size(buttons); ++i)
        setTabOrder(control(buttons[i - 1].spec.name), control(buttons[i].spec.name));
}

void TForm1::Button1Click() { screens_.Form3().ShowModal(); }
void TForm1::Button3Click() { screens_.Form2().ShowModal(); }
void TForm1::Button4Click() { screens_.Form4().ShowModal(); }
void TForm1::Button5Click() { screens_.Form3().ShowModal(); }
void TForm1::Button6Click() { Close(); }

void TForm1::keyPressEvent(QKeyEvent* event) {
    // A dialog closes on Escape; the main screen ends the program only on request.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    Form::keyPressEvent(event);
}
