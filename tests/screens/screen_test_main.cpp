// Screen tests run headless with one application object for the whole binary, set up as
// the program sets itself up.
#include "application.h"

#include <gtest/gtest.h>

namespace {

QtMessageHandler defaultHandler = nullptr;

// The headless platform cannot raise windows and says so each time a screen opens.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support raise()"))) return;
    defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
    defaultHandler = qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    prepareApplication(app);
    return RUN_ALL_TESTS();
}
