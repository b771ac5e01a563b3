/*
 * Starts the application before the screens exist, then shows the main one.
 */
#include "application.h"
#include "main_screen.h"
#include "screen_set.h"

int main(int argc, char* argv[]) {
    const auto app = startApplication(argc, argv);
    ScreenSet screens;
    screens.Form1().show();
    return app->exec();
}
