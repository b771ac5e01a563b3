// Screen tests run headless with one application object for the whole binary, set up as
// the program sets itself up.
#include "application.h"
#include "quiet_messages.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    installQuietMessageHandler();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    prepareApplication(app);
    return RUN_ALL_TESTS();
}
