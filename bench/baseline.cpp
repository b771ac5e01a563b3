// The least Qt Widgets program that shows one window: the yardstick for the program's
// start-up time and memory. It quits once its window has been painted.
#include "shown_probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    QuitWhenShown probe(window);
    window.show();
    return app.exec();
}
