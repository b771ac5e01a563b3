// Screen tests run headless with one application object for the whole binary, started as
// the program starts.
#include "private_runtime_dir.h"
#include "quiet_messages.h"
#include "start_up.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    installQuietMessageHandler();
    const PrivateRuntimeDir runtime;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    const auto app = startApplication(argc, argv);
    // The desktop's general font, where a run asks for one: as a desktop sets it, before any
    // screen is made.
    if (const double points = qEnvironmentVariable("KALVORIN_TEST_GENERAL_FONT_POINTS").toDouble();
        points > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    return RUN_ALL_TESTS();
}
