// The program's start-up, exactly as screens/main.cpp does it, ending once the main screen
// has been painted: every screen is created first, in start-up order.
#include "application.h"
#include "main_screen.h"
#include "screen_set.h"
#include "shown_probe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    prepareApplication(app);
    ScreenSet screens;
    QuitWhenShown probe(screens.Form1());
    screens.Form1().show();
    return app.exec();
}
