// The program, its desktop entry and its icon name one another by the application id; a
// desktop shows the entry's name and icon for the program's windows only while they agree.
#include "build_settings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

TEST(Application, WindowDesktopEntryAndIconShareTheApplicationId) {
    const QString entryPath = QStringLiteral(KALVORIN_DESKTOP_ENTRY);
    ASSERT_TRUE(QFile::exists(entryPath)) << entryPath.toStdString();
    QSettings entry(entryPath, QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));

    const QString id = QGuiApplication::desktopFileName();
    EXPECT_EQ(id, QString::fromUtf8(settings::AppId));
    EXPECT_EQ(QFileInfo(entryPath).completeBaseName(), id);  // Wayland: the window's app id
    EXPECT_EQ(entry.value("Icon").toString(), id);
    EXPECT_EQ(entry.value("StartupWMClass").toString(), QApplication::applicationName());  // X11: WM_CLASS

    QList<int> iconSizes;
    for (const QSize& size : QApplication::windowIcon().availableSizes()) iconSizes << size.width();
    EXPECT_EQ(iconSizes, QList<int>(settings::WindowIconSizes.begin(), settings::WindowIconSizes.end()));
}

}  // namespace
