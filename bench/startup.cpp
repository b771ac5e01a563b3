// The program's start-up, through the same function as its main(), ending once the main
// screen has been painted: every screen is created first, in start-up order.
#include "main_screen.h"
#include "program.h"
#include "shown_probe.h"

int main(int argc, char* argv[]) {
    return runProgram(argc, argv, [](ScreenSet& screens) { new QuitWhenShown(screens.Form1()); });
}
