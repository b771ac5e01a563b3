/*
 * Starts the application before creating the screens, since widgets need it, and destroys it after
 * them.
 */
#include "program.h"

#include "main_screen.h"
#include "start_up.h"

int runProgram(int argc, char** argv, const std::function<void(ScreenSet&)>& started) {
    const auto app = startApplication(argc, argv);
    ScreenSet screens;
    if (started) started(screens);
    screens.Form1().show();
    return app->exec();
}
