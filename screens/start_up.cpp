#include "start_up.h"

#include "application.h"
#include "main_screen.h"
#include "x11.h"

#include <QByteArray>
#include <QFileInfo>

#include <algorithm>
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
// - With both an X display and a Wayland session, Qt 6.4 prefers Wayland, where fixed
//   window positions are not possible. Where an X display is there (Xwayland included) and
//   the user has not asked for a platform, the program runs on X11, and on Wayland only
//   where the X display cannot be reached.
// - A display that cannot be reached makes Qt abort with advice to reinstall. The program
//   says which display it could not reach and what to do, and ends with exit code 1.
// - Without XDG_RUNTIME_DIR, Qt's look for a flatpak marker in the runtime folder creates
//   a folder in the temporary folder and says so. Nothing needs that folder: while the
//   application object is created, the fallback points where no folder can be made, and
//   Qt's lines about it are not printed.
// - Without DBUS_SESSION_BUS_ADDRESS, the accessibility bridge's first use of the session
//   bus (when the first screen is built) makes libdbus auto-launch a bus daemon that
//   outlives the program. Where no session bus can be found, the program gives libdbus an
//   address it launches nothing for; screen readers still find their bus through the X
//   display (AT_SPI_BUS), as they do for programs run as root.

namespace {

bool isSet(const char* variable) { return !qEnvironmentVariableIsEmpty(variable); }

// The platforms the user asked for: -platform on the command line or QT_QPA_PLATFORM.
QByteArray chosenPlatform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0) return argv[i + 1];
    return qgetenv("QT_QPA_PLATFORM");
}

[[noreturn]] void failStart(const QByteArray& reason) {
    std::fprintf(stderr, "kalvorin: FEHLER / ERROR: %s\n", reason.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

[[noreturn]] void failDisplay(const QByteArray& display, const QByteArray& refusal = {}) {
    failStart("Die Anzeige \"" + display + "\" ist nicht erreichbar (cannot open display" +
              (refusal.isEmpty() ? QByteArray() : ": " + refusal) +
              "). Bitte als der am Desktop angemeldete Benutzer starten, nicht mit sudo oder su.");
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
    if (!chosenPlatform(argc, argv).isEmpty()) return;  // the user's choice stands
    const bool waylandSession = isSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    const bool wayland = waylandSession && waylandSocketExists();
    if (isSet("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", wayland ? "xcb;wayland" : "xcb");
    } else if (waylandSession && !wayland) {
        failDisplay(waylandDisplay());
    } else if (!wayland) {
        failStart(
            "Keine Anzeige gefunden (no display: neither DISPLAY nor WAYLAND_DISPLAY is set). Bitte auf "
            "dem Desktop als der angemeldete Benutzer starten.");
    }
}

// Watches the creation of the application object, while it lives: points Qt's runtime
// folder fallback where no folder can be made, and holds back what is printed, for the
// failure to reach the display is reported in one line, not by Qt's abort and the X
// server's reason (which libxcb writes straight to stderr). What was held back is printed
// afterwards, less the lines about the runtime folder and about platforms Qt passed over.
class StartWatch {
public:
    explicit StartWatch(QByteArray platforms) : platforms_(std::move(platforms)) {
        if (!isSet("XDG_RUNTIME_DIR")) {
            temp_ = qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
            redirectedTemp_ = true;
            qputenv("TMPDIR", "/dev/null");
        }
        int ends[2];
        if (pipe(ends) == 0) {
            std::fflush(stderr);
            stderr_ = dup(STDERR_FILENO);
            // A writer that fills the pipe loses the rest rather than waiting for ever.
            fcntl(ends[1], F_SETFL, O_NONBLOCK);
            dup2(ends[1], STDERR_FILENO);
            close(ends[1]);
            captured_ = ends[0];
        }
        current_ = this;
        previous_ = qInstallMessageHandler(&StartWatch::hold);
    }

    ~StartWatch() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
        const QByteArray printed = release();
        if (redirectedTemp_) {
            if (temp_)
                qputenv("TMPDIR", *temp_);
            else
                qunsetenv("TMPDIR");
        }
        // What a platform that Qt passed over wrote itself (the X server's refusal, say) goes too.
        const bool passedOverOne = std::ranges::any_of(held_, &StartWatch::passedOver);
        if (!printed.isEmpty() && !passedOverOne) {
            std::fwrite(printed.constData(), 1, static_cast<std::size_t>(printed.size()), stderr);
            std::fflush(stderr);
        }
        for (const Held& held : held_) {
            if (passedOver(held)) continue;
            const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
            if (previous_) previous_(held.type, context, held.message);
        }
    }

    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;

private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString message;
    };

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        StartWatch* watch = current_;
        if (!watch) return;
        if (message.startsWith(QLatin1String("QStandardPaths: ")) &&
            message.contains(QLatin1String("runtime")))
            return;
        if (type == QtFatalMsg) watch->failed();
        watch->held_.push_back({type, QByteArray(context.category ? context.category : ""), message});
    }

    // Qt found no platform to start: the display named by the platforms tried.
    [[noreturn]] void failed() {
        const QByteArray printed = release();
        const QByteArray refusal = printed.left(printed.indexOf('\n')).simplified();
        if (platforms_.contains("xcb") && isSet("DISPLAY")) failDisplay(qgetenv("DISPLAY"), refusal);
        if (platforms_.contains("wayland")) failDisplay(waylandDisplay(), refusal);
        failStart("Keine Anzeige erreichbar (no platform could start: " + platforms_ +
                  "). Bitte auf dem Desktop als der angemeldete Benutzer starten.");
    }

    // Puts stderr back and returns what was written to it meanwhile.
    QByteArray release() {
        QByteArray printed;
        if (captured_ < 0) return printed;
        std::fflush(stderr);
        dup2(stderr_, STDERR_FILENO);
        close(stderr_);
        fcntl(captured_, F_SETFL, O_NONBLOCK);
        char buffer[1024];
        ssize_t length = 0;
        while ((length = read(captured_, buffer, sizeof buffer)) > 0) printed.append(buffer, length);
        close(captured_);
        captured_ = -1;
        return printed;
    }

    // A platform Qt tried and passed over, for another one that started.
    static bool passedOver(const Held& held) {
        return held.category == "qt.qpa.plugin" ||
               held.message.contains(QLatin1String("could not connect to display")) ||
               held.message.contains(QLatin1String("Failed to create wl_display"));
    }

    static inline StartWatch* current_ = nullptr;
    QByteArray platforms_;
    bool redirectedTemp_ = false;
    std::optional<QByteArray> temp_;
    int stderr_ = -1;
    int captured_ = -1;
    QtMessageHandler previous_ = nullptr;
    std::vector<Held> held_;
};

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
    chooseWindowSystem(argc, argv);
    std::unique_ptr<QApplication> app;
    {
        const StartWatch watch(chosenPlatform(argc, argv));
        app = std::make_unique<QApplication>(argc, argv);
    }
    keepSessionBusFromLaunching();
    prepareApplication(*app);
    return app;
}

int runProgram(int argc, char** argv, const std::function<void(ScreenSet&)>& started) {
    const auto app = startApplication(argc, argv);
    ScreenSet screens;
    if (started) started(screens);
    screens.Form1().show();
    return app->exec();
}
