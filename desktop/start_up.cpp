#include "start_up.h"

#include "application.h"
#include "x11_display.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// Start-up around the application object.
//
// Qt decides a few things on its own as the application object is created, and some of
// them do not suit a program that promises to leave nothing behind:
// - In a Wayland session the program runs natively on Wayland, where Qt's Wayland platform
//   (qt6-wayland) is installed: sharp at any scale. Elsewhere it runs on X11 (Xwayland
//   included), asked of the X server itself before Qt tries. A platform the user names in
//   QT_QPA_PLATFORM or with -platform stands.
// - A display that cannot be reached makes Qt abort with advice to reinstall. The program
//   says which display it could not reach and what to do, and ends with exit code 1.
// - Without XDG_RUNTIME_DIR, Qt's look for a flatpak marker in the runtime folder creates
//   a folder in the temporary folder and says so. While the application object is created,
//   the program lends Qt a private runtime folder of its own, and removes it afterwards.
// - Without DBUS_SESSION_BUS_ADDRESS, the first use of the session bus (by Qt's GNOME theme
//   as the application object is made, or by the accessibility bridge when the first screen
//   is built) makes libdbus auto-launch a bus daemon that outlives the program. Where no session bus can be
//   found, the program gives libdbus an address it launches nothing for; screen readers still find their bus
//   through the X display (AT_SPI_BUS), as they do for programs run as root.
// - Qt needs a UTF-8 character type. Where the environment names none (LANG unset: a
//   service, a minimal container, a fresh root), Qt 6.8 switches to C.UTF-8 and says so in
//   four lines; the program takes C.UTF-8 for the character type itself before Qt looks.
//   Where the environment names a locale that is not UTF-8 or not generated, Qt switches the
//   character type alone and the program keeps Qt's note to itself. Either way the other
//   categories stay as the environment sets them: the result lines keep the user's decimal
//   separator.
// - A display that Qt cannot start on makes it print its own two lines before the abort that
//   the program turns into one: Qt's messages wait while the application object is created,
//   and go out only where it starts.
// - Started with standard input, output or error closed, the first file opened would take
//   their place, and a message meant for stderr would land in it: they are opened on
//   /dev/null first.

namespace {

bool isSet(const char* variable) { return !qEnvironmentVariableIsEmpty(variable); }

// The platforms the user asked for: -platform on the command line or QT_QPA_PLATFORM.
QByteArray chosenPlatform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0) return argv[i + 1];
    return qgetenv("QT_QPA_PLATFORM");
}

void openClosedStandardDescriptors() {
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(descriptor, F_GETFD) != -1) continue;
        const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}

[[noreturn]] void failStart(const QByteArray& reason) {
    std::fprintf(stderr, "kalvorin: FEHLER / ERROR: %s\n", reason.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// How each message asks the person to start the program.
constexpr char kStartAsUser[] = "Bitte als der am Desktop angemeldete Benutzer starten";

[[noreturn]] void failDisplay(const QByteArray& display, const QByteArray& refusal = {}) {
    failStart("Die Anzeige „" + display + "“ ist nicht erreichbar (cannot open display" +
              (refusal.isEmpty() ? QByteArray() : ": " + refusal) + "). " + kStartAsUser +
              ", nicht mit sudo oder su.");
}

[[noreturn]] void failWaylandPlatform() {
    failStart(
        "Qt kann Wayland nicht ansprechen: das Paket qt6-wayland fehlt (Qt's Wayland platform plugin is "
        "not installed). Bitte qt6-wayland installieren oder die Sitzung mit X11 starten.");
}

// Qt's Wayland platform, where Qt looks for its plugins.
bool waylandPlatformInstalled() {
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& folder : folders)
        for (const char* plugin : {"libqwayland-generic.so", "libqwayland-egl.so"})
            if (QFileInfo::exists(folder + QLatin1String("/platforms/") + QLatin1String(plugin))) return true;
    return false;
}

QByteArray waylandDisplay() {
    return isSet("WAYLAND_DISPLAY") ? qgetenv("WAYLAND_DISPLAY") : QByteArray("wayland-0");
}

// The Wayland compositor's socket, where a client looks for it; a compositor that hands its
// clients an open socket (WAYLAND_SOCKET) counts as there.
bool waylandSocketExists() {
    if (isSet("WAYLAND_SOCKET")) return true;
    QString socket = QString::fromLocal8Bit(waylandDisplay());
    if (!socket.startsWith(u'/')) {
        if (!isSet("XDG_RUNTIME_DIR")) return false;
        socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + socket;
    }
    return QFileInfo::exists(socket);
}

void chooseWindowSystem(int argc, char** argv) {
    const QByteArray chosen = chosenPlatform(argc, argv);
    if (!chosen.isEmpty()) {
        // The user's choice stands; an X display asked for first is checked as below.
        if (chosen.startsWith("xcb") && isSet("DISPLAY") && !chosen.contains(';'))
            if (const auto refusal = x11DisplayRefusal()) failDisplay(qgetenv("DISPLAY"), *refusal);
        if (chosen.startsWith("wayland") && !chosen.contains(';') && !waylandPlatformInstalled())
            failWaylandPlatform();
        return;
    }
    const bool waylandSession = isSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    const bool wayland = waylandSession && waylandSocketExists();
    const bool waylandPlatform = wayland && waylandPlatformInstalled();
    std::optional<QByteArray> x11Refusal;
    if (isSet("DISPLAY")) x11Refusal = x11DisplayRefusal();
    const bool x11 = isSet("DISPLAY") && !x11Refusal;
    if (waylandPlatform) {
        // Qt falls back to the X display where the compositor refuses the connection.
        qputenv("QT_QPA_PLATFORM", x11 ? "wayland;xcb" : "wayland");
    } else if (x11) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (wayland) {
        failWaylandPlatform();
    } else if (isSet("DISPLAY")) {
        failDisplay(qgetenv("DISPLAY"), *x11Refusal);
    } else if (waylandSession) {
        failDisplay(waylandDisplay());
    } else {
        failStart(
            QByteArray("Keine Anzeige gefunden (no display: neither DISPLAY nor WAYLAND_DISPLAY is set). ") +
            kStartAsUser + ".");
    }
}

// Watches the creation of the application object, while it lives: lends Qt a private
// runtime folder where the user has none, holds Qt's messages back until the platform has
// started, and turns Qt's abort for a platform that could not start into the one line that
// says so.
class StartWatch {
public:
    explicit StartWatch(QByteArray platforms) : platforms_(std::move(platforms)) {
        if (!isSet("XDG_RUNTIME_DIR")) {
            runtime_.emplace(QDir::tempPath() + "/kalvorin-runtime-XXXXXX");
            if (runtime_->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_->path()));
        }
        current_ = this;
        previous_ = qInstallMessageHandler(&StartWatch::pass);
    }

    ~StartWatch() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
        if (runtime_) qunsetenv("XDG_RUNTIME_DIR");
        for (const Held& held : held_) {
            if (switchedToUtf8(held.message)) continue;
            const QMessageLogContext context(held.file.constData(), held.line, held.function.constData(),
                                             held.category.constData());
            if (previous_) previous_(held.type, context, held.message);
        }
    }

    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;

private:
    struct Held {
        QtMsgType type;
        QByteArray file, function, category;
        int line;
        QString message;
    };

    static void pass(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        StartWatch* watch = current_;
        if (watch && type == QtFatalMsg) watch->failed();
        if (watch)
            watch->held_.push_back(
                {type, context.file, context.function, context.category, context.line, message});
    }

    // Qt's note that it took a UTF-8 form of a locale that the environment names without one.
    static bool switchedToUtf8(const QString& message) {
        return message.startsWith(u"Detected locale \"") && message.contains(u"has switched to");
    }

    // Qt found no platform to start: the display named by the platforms tried.
    [[noreturn]] void failed() {
        if (platforms_.contains("xcb") && isSet("DISPLAY")) failDisplay(qgetenv("DISPLAY"));
        if (platforms_.contains("wayland")) failDisplay(waylandDisplay());
        failStart("Keine Anzeige erreichbar (no platform could start: " + platforms_ + "). " + kStartAsUser +
                  ".");
    }

    static inline StartWatch* current_ = nullptr;
    QByteArray platforms_;
    std::optional<QTemporaryDir> runtime_;  // lent to Qt, removed with everything in it
    QtMessageHandler previous_ = nullptr;
    std::vector<Held> held_;
};

// Before Qt sets the locale from the environment.
void chooseUtf8CharacterType() {
    if (!isSet("LC_ALL") && !isSet("LC_CTYPE") && !isSet("LANG")) qputenv("LC_CTYPE", "C.UTF-8");
}

// Before anything uses the session bus; libdbus looks for it where this does, in this order.
void keepSessionBusFromLaunching() {
    if (isSet("DBUS_SESSION_BUS_ADDRESS")) return;
    if (isSet("XDG_RUNTIME_DIR") && QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus"))
        return;
    if (const QByteArray address = autolaunchedBusAddress(); !address.isEmpty()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        return;
    }
    // No session bus to be found: an address of no known transport, which libdbus refuses
    // without launching anything.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

}  // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    openClosedStandardDescriptors();
    chooseUtf8CharacterType();
    chooseWindowSystem(argc, argv);
    std::unique_ptr<QApplication> app;
    {
        const StartWatch watch(chosenPlatform(argc, argv));
        keepSessionBusFromLaunching();
        app = std::make_unique<QApplication>(argc, argv);
    }
    prepareApplication(*app);
    return app;
}
