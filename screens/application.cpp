#include "application.h"

#include "questionnaire_screen.h"
#include "window_layer.h"

#include <QByteArray>
#include <QFileInfo>
#include <QIcon>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef KALVORIN_X11
#include <pwd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <fstream>
#endif

void prepareApplication(QApplication& app) {
    QApplication::setApplicationName("kalvorin");
    QApplication::setApplicationVersion("1.0");
    QGuiApplication::setDesktopFileName("example.kalvorin.Kalvorin");
    QIcon icon;
    // The sizes a caption bar or task bar asks for; larger ones come from the icon theme.
    for (const int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icon/kalvorin-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
    keepFixedTextReadable();
    installFontSubstitutes();
    installAccessibleRoles();
}

double contrastRatio(const QColor& a, const QColor& b) {
    // Relative luminance of sRGB colours and the contrast ratio, as WCAG 2 defines them.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette classicPalette() {
    // The button face of the classic desktop scheme; Qt derives the shades, black text,
    // white fields and the navy highlight with white text from it.
    QPalette palette(QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    return palette;
}

bool fixedTextIsReadable() {
    constexpr double kMinimumContrast = 4.5;  // WCAG 2, level AA, for text of body size
    // The fixed colours that are readable on the classic scheme. The red of instructions
    // and warnings reaches 4:1 at most on any light surface (on white), so it cannot decide.
    constexpr QRgb kInks[] = {ink::kBlack, ink::kBlue, ink::kNavy, ink::kGreen};
    for (const Surface surface : {Surface::ButtonFace, Surface::HighlightText, Surface::Menu})
        for (const QRgb ink : kInks)
            if (contrastRatio(QColor::fromRgb(ink), surfaceColor(surface)) < kMinimumContrast) return false;
    return true;
}

void keepFixedTextReadable() {
    // The screens' text colours are fixed; on a dark desktop they would stand on dark
    // surfaces, so the screens keep the light colours they were designed for.
    if (!fixedTextIsReadable()) QApplication::setPalette(classicPalette());
}

// ---- Start-up before the application object ------------------------------------------------
//
// Qt decides a few things on its own as the application object is created, and some of
// them do not suit a program that promises to leave nothing behind:
// - With both an X display and a Wayland session, Qt 6.4 prefers Wayland, where fixed
//   window positions are not possible. Where an X display is there (Xwayland included) and
//   the user has not asked for a platform, the program runs on X11.
// - A display that cannot be reached makes Qt abort with advice to reinstall. The program
//   says which display it could not reach and what to do, and ends with exit code 1.
// - Without DBUS_SESSION_BUS_ADDRESS, the accessibility bridge's first use of the session
//   bus makes libdbus auto-launch a bus daemon that outlives the program. Where no session
//   bus can be found, the program gives libdbus an address it does not launch anything for;
//   screen readers still find their bus through the X display (AT_SPI_BUS), as for root.
// - Without XDG_RUNTIME_DIR, Qt's look for a flatpak marker in the runtime folder creates
//   a folder in the temporary folder and says so. Nothing needs that folder: while the
//   application object is created, the fallback points where no folder can be made, and
//   Qt's two lines about it are not printed.

namespace {

bool isSet(const char* variable) {
    return !qEnvironmentVariableIsEmpty(variable);
}

// The platform the user asked for: -platform on the command line or QT_QPA_PLATFORM.
QByteArray chosenPlatform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0) return argv[i + 1];
    return qgetenv("QT_QPA_PLATFORM");
}

[[noreturn]] void failStart(const QByteArray& reason) {
    std::fprintf(stderr, "kalvorin: FEHLER / ERROR: %s\n", reason.constData());
    std::exit(1);
}

[[noreturn]] void failDisplay(const QByteArray& display, const QByteArray& refusal = {}) {
    failStart("Die Anzeige \"" + display + "\" ist nicht erreichbar (cannot open display" +
              (refusal.isEmpty() ? QByteArray() : ": " + refusal) +
              "). Bitte als der am Desktop angemeldete Benutzer starten, nicht mit sudo oder su.");
}

#ifdef KALVORIN_X11

// The address of a session bus that an earlier auto-launch started for this X display, as
// dbus-launch publishes it: the owner of a per-user, per-machine selection carries it.
QByteArray autolaunchedBusAddress(xcb_connection_t* connection) {
    std::string machineId;
    for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        std::ifstream in(file);
        if (in >> machineId) break;
    }
    const passwd* user = getpwuid(getuid());
    if (machineId.empty() || !user) return {};
    const std::string selection =
        "_DBUS_SESSION_BUS_SELECTION_" + std::string(user->pw_name) + "_" + machineId;
    const auto atom = [connection](const std::string& name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()),
            nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return result;
    };
    const xcb_atom_t selectionAtom = atom(selection);
    const xcb_atom_t addressAtom = atom("_DBUS_SESSION_BUS_ADDRESS");
    if (selectionAtom == XCB_ATOM_NONE || addressAtom == XCB_ATOM_NONE) return {};
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selectionAtom), nullptr);
    const xcb_window_t window = owner ? owner->owner : xcb_window_t{XCB_WINDOW_NONE};
    std::free(owner);
    if (window == XCB_WINDOW_NONE) return {};
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, addressAtom, XCB_ATOM_STRING, 0, 1024), nullptr);
    QByteArray address;
    if (property && property->format == 8)
        address = QByteArray(static_cast<const char*>(xcb_get_property_value(property)),
                             xcb_get_property_value_length(property));
    std::free(property);
    return address;
}

#endif

struct XDisplay {
    bool reachable = false;
    QByteArray refusal;     // the X server's reason for refusing the connection, if it gave one
    QByteArray busAddress;  // a session bus auto-launched on this display
};

#ifdef KALVORIN_X11

// Connects as Qt would. libxcb writes an X server's reason for refusing the connection
// straight to stderr; it is caught here, to go into the program's own line.
XDisplay checkXDisplay() {
    XDisplay result;
    int pipeEnds[2];
    const int savedStderr = pipe(pipeEnds) == 0 ? dup(STDERR_FILENO) : -1;
    if (savedStderr >= 0) dup2(pipeEnds[1], STDERR_FILENO);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (savedStderr >= 0) {
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
        close(pipeEnds[1]);
        char buffer[512];
        ssize_t length = 0;
        while ((length = read(pipeEnds[0], buffer, sizeof buffer)) > 0 && result.refusal.size() < 4096)
            result.refusal.append(buffer, length);
        close(pipeEnds[0]);
        result.refusal = result.refusal.simplified();
    }
    result.reachable = !xcb_connection_has_error(connection);
    if (result.reachable && !isSet("DBUS_SESSION_BUS_ADDRESS"))
        result.busAddress = autolaunchedBusAddress(connection);
    xcb_disconnect(connection);
    return result;
}

#else

// Without libxcb, Qt finds out for itself.
XDisplay checkXDisplay() {
    return {true, {}, {}};
}

#endif

// The Wayland compositor's socket, where a client looks for it; a compositor that hands its
// clients an open socket (WAYLAND_SOCKET) counts as there.
bool waylandSocketExists() {
    if (isSet("WAYLAND_SOCKET")) return true;
    QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    if (!socket.startsWith(u'/')) {
        if (!isSet("XDG_RUNTIME_DIR")) return false;
        socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + socket;
    }
    return QFileInfo::exists(socket);
}

void chooseWindowSystem(int argc, char** argv, QByteArray& busAddress) {
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray chosen = chosenPlatform(argc, argv);
    if (!chosen.isEmpty()) {
        // The user's choice stands; only a dead X display gets a clear word instead of Qt's abort.
        if (chosen.startsWith("xcb") && !display.isEmpty()) {
            const XDisplay x = checkXDisplay();
            if (!x.reachable) failDisplay(display, x.refusal);
            busAddress = x.busAddress;
        }
        return;
    }
    const bool wayland = isSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (!display.isEmpty()) {
        const XDisplay x = checkXDisplay();
        if (x.reachable) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            busAddress = x.busAddress;
            return;
        }
        if (!wayland || !waylandSocketExists()) failDisplay(display, x.refusal);
    } else if (!wayland) {
        failStart(
            "Keine Anzeige gefunden (no display: neither DISPLAY nor WAYLAND_DISPLAY is set). Bitte auf "
            "dem Desktop als der angemeldete Benutzer starten.");
    } else if (!waylandSocketExists()) {
        failDisplay(qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? qgetenv("WAYLAND_DISPLAY") : "wayland-0");
    }
}

void keepSessionBusFromLaunching(const QByteArray& autolaunchedAddress) {
    if (isSet("DBUS_SESSION_BUS_ADDRESS")) return;
    if (!autolaunchedAddress.isEmpty()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", autolaunchedAddress);
        return;
    }
    // libdbus looks for the session's bus in the runtime folder before it auto-launches one.
    if (isSet("XDG_RUNTIME_DIR") && QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus").exists())
        return;
    // No session bus to be found: an address of no known transport, which libdbus refuses
    // without launching anything.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

QtMessageHandler messagesBeforeStart = nullptr;

void quietAboutRuntimeFolder(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: ")) && message.contains(QLatin1String("runtime")))
        return;
    if (messagesBeforeStart) messagesBeforeStart(type, context, message);
}

// Points Qt's runtime-folder fallback where no folder can be made, while it lives.
class NoRuntimeFolderFallback {
public:
    NoRuntimeFolderFallback() : active_(!isSet("XDG_RUNTIME_DIR")) {
        if (!active_) return;
        hadTemp_ = qEnvironmentVariableIsSet("TMPDIR");
        temp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", "/dev/null");
        messagesBeforeStart = qInstallMessageHandler(quietAboutRuntimeFolder);
    }
    ~NoRuntimeFolderFallback() {
        if (!active_) return;
        qInstallMessageHandler(messagesBeforeStart);
        if (hadTemp_)
            qputenv("TMPDIR", temp_);
        else
            qunsetenv("TMPDIR");
    }
    NoRuntimeFolderFallback(const NoRuntimeFolderFallback&) = delete;
    NoRuntimeFolderFallback& operator=(const NoRuntimeFolderFallback&) = delete;

private:
    bool active_;
    bool hadTemp_ = false;
    QByteArray temp_;
};

}  // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    QByteArray autolaunchedAddress;
    chooseWindowSystem(argc, argv, autolaunchedAddress);
    keepSessionBusFromLaunching(autolaunchedAddress);
    std::unique_ptr<QApplication> app;
    {
        const NoRuntimeFolderFallback noRuntimeFolder;
        app = std::make_unique<QApplication>(argc, argv);
    }
    prepareApplication(*app);
    return app;
}
