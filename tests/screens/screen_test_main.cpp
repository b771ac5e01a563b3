// Screen tests run headless with one application object for the whole binary, started as
// the program starts.
#include "private_runtime_dir.h"
#include "quiet_messages.h"
#include "start_up.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    installQuietMessageHandler();
    const PrivateRuntimeDir runtime;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    const auto app = startApplication(argc, argv);
    return RUN_ALL_TESTS();
}
