#include "application.h"

#include "accessibility.h"
#include "window_layer.h"

#include <QIcon>

void prepareApplication(QApplication& app) {
    QApplication::setApplicationName("kalvorin");
    QApplication::setApplicationVersion("1.0");
    QGuiApplication::setDesktopFileName("example.kalvorin.Kalvorin");
    QIcon icon;
    // The sizes a caption bar or task bar asks for; larger ones come from the icon theme.
    for (const int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icon/kalvorin-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
    installFontSubstitutes();
    installAccessibleRoles();
}
