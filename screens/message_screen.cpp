#include "message_screen.h"

#include "accessibility.h"

using namespace kit;

namespace {

FrameSpec messageFrame() {
    return {FrameSpec::ToolWindow, {358, 301},   {388, 108},  Surface::ButtonFace,
            {kMsSansSerif, 11},    "Mitteilung", "Mitteilung"};
}

}  // namespace

TForm9::TForm9() : Form(messageFrame()) {
    setObjectName("Form9");
    // clang-format off
    const LabelSpec labels[] = {
        {"Label1", {16, 24}, "Kreuzen Sie bitte bei jeder Frage JA oder NEIN an !", {kArial, 15, FontStyle::Bold}, ink::red},
    };
    // clang-format on
    addLabels(content(), labels);
    const ButtonBinding<TForm9> buttons[] = {
        {{"Button1", {296, 64}, {75, 25}, "zurück", Qt::ArrowCursor}, &TForm9::Button1Click},
    };
    addButtons(*this, buttons);
    auto* back = findChild<QPushButton*>("Button1");
    back->setDefault(true);  // Enter closes the message, as Escape does
    // An alert, read as its name and its one label; a description besides would have screen
    // readers say the message twice.
    setAccessibleRole(*this, QAccessible::AlertMessage);
}

void TForm9::Button1Click() { Close(); }

void TForm9::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    findChild<QPushButton*>("Button1")->setFocus(Qt::ActiveWindowFocusReason);
}
