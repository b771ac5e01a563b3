#include "about_box.h"

#include "accessibility.h"
#include "build_settings.h"
#include "colours.h"

#include <QGraphicsDropShadowEffect>

using namespace kit;

namespace {

const FontSpec kBody{kArial, 13};

QString address() { return QString::fromUtf8(settings::PublisherAddress); }

FrameSpec frame() {
    // clang-format off
    return {FrameSpec::ToolWindow, {321, 235}, {422, 218}, Surface::Menu, {kMsSansSerif, 11},
            address() + " --- " + QString::fromUtf8(settings::AuthorCredit), "Über den Kalvorin"};
    // clang-format on
}

}  // namespace

TForm2::TForm2() : Form(frame()) {
    setObjectName("Form2");
    // clang-format off
    const LabelSpec labels[] = {
        {"Label3", {24, 24}, QString::fromUtf8(settings::AuthorshipSentence), kBody},
        {"Label4", {24, 48}, "Sie können es von meiner Homepage " + address(), kBody},
        {"Label2", {24, 72}, "kostenlos downloaden.", kBody},
        {"Label1", {24, 96}, QString::fromUtf8(settings::CopyingTerms), kBody},
        {"Label5", {24, 120}, "Bei Fragen, Anregungen und Kritik können Sie mir gerne mailen :", kBody},
        {"Label6", {24, 144}, QString::fromUtf8(settings::ContactEmail), {kArial, 13, FontStyle::Italic}, ink::blue},
        {"Label7", {24, 192}, "( look for a new/other version at " + address() + " )",
         {kArial, 13, FontStyle::Bold | FontStyle::Italic}, ink::white},
    };
    // clang-format on
    addLabels(content(), labels);
    const ButtonBinding<TForm2> buttons[] = {
        {{"Button1", {296, 152}, {75, 25}, "&Ok"}, &TForm2::Button1Click},
    };
    addButtons(*this, buttons);
    // Lines that continue one another are read as one, which also gets the address and the
    // e-mail address read when the box opens (screen readers skip labels of one or two words).
    readAsOne(*control<QLabel>("Label4"), {control<QLabel>("Label2")});
    readAsOne(*control<QLabel>("Label5"), {control<QLabel>("Label6")});

    // White on the classic menu grey is hard to read: a crisp dark shadow keeps the line
    // legible without moving or recolouring it. On other palettes the line's colour itself
    // is made readable (inkColor).
    if (drawsClassicColours(palette()) &&
        contrastRatio(QColor::fromRgb(ink::kWhite), surfaceColor(Surface::Menu)) < kMinimumTextContrast) {
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setOffset(1, 1);
        shadow->setBlurRadius(0);
        shadow->setColor(QColor(0x40, 0x40, 0x40));
        control("Label7")->setGraphicsEffect(shadow);
    }
}

void TForm2::Button1Click() { Close(); }
