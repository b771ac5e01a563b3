#include "application.h"

#include "accessibility.h"
#include "build_settings.h"
#include "colours.h"
#include "controls.h"

#include <QIcon>

using namespace kit;

void prepareApplication(QApplication& app) {
    QApplication::setApplicationName("kalvorin");
    QApplication::setApplicationVersion(settings::Version);
    QGuiApplication::setDesktopFileName(settings::AppId);
    QIcon icon;
    // The sizes a caption bar or task bar asks for; larger ones come from the icon theme.
    for (const int size : settings::WindowIconSizes)
        icon.addFile(QStringLiteral(":/icon/kalvorin-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
    takeDesktopPalette();
    installFontSubstitutes();
    installAccessibleRoles();
    setGermanAsProgramLocale();
}
