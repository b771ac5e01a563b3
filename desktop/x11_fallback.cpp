// Built with the X11 layer switched off (KALVORIN_X11=OFF): the program runs on X11 too, with what Qt alone
// does there.

#include "x11_display.h"
#include "x11_hints.h"

using kit::Form;

void typeAsNormalWindow(QWindow&) {}
void keepOutOfTaskBar(QWindow&) {}
bool windowManagerMinimises(QWidget&) { return true; }
void takeKeyboardFromSibling(QWidget&) {}
void handOnKeyboard(QWidget&, QWidget&) {}
void watchX11Keys(QObject&, std::function<void(Form&)>) {}
std::optional<QByteArray> x11DisplayRefusal() { return std::nullopt; }
QByteArray autolaunchedBusAddress() { return {}; }
