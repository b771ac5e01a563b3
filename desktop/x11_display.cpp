#include "x11_display.h"

#include "xcb_support.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// An atom that some other client has interned, or none.
xcb_atom_t existingAtom(xcb_connection_t* connection, const std::string& name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, true, static_cast<uint16_t>(name.size()), name.c_str()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

// The address of a session bus that an earlier auto-launch started for this X display, as
// dbus-launch publishes it: the owner of a per-user, per-machine selection carries it.
QByteArray autolaunchedBusAddress() {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return {};
    std::string machineId;
    for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        std::ifstream in(file);
        if (in >> machineId) break;
    }
    const passwd* user = getpwuid(getuid());
    if (machineId.empty() || !user) return {};
    const xcb_atom_t selection = existingAtom(
        connection, "_DBUS_SESSION_BUS_SELECTION_" + std::string(user->pw_name) + "_" + machineId);
    const xcb_atom_t address = existingAtom(connection, "_DBUS_SESSION_BUS_ADDRESS");
    if (selection == XCB_ATOM_NONE || address == XCB_ATOM_NONE) return {};
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    const xcb_window_t window = owner ? owner->owner : xcb_window_t{XCB_WINDOW_NONE};
    if (window == XCB_WINDOW_NONE) return {};
    const XcbReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, address, XCB_ATOM_STRING, 0, 1024), nullptr));
    if (!property || property->format != 8) return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(property.get())),
                      xcb_get_property_value_length(property.get()));
}

std::optional<QByteArray> x11DisplayRefusal() {
    // libxcb writes the X server's reason for a refusal to stderr itself: not in the middle of
    // the one line the program prints about it.
    std::fflush(stderr);
    const int stderrCopy = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    // Asked for the screen number, libxcb also checks that the X server has that screen.
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (stderrCopy >= 0) {
        dup2(stderrCopy, STDERR_FILENO);
        close(stderrCopy);
    }
    if (null >= 0) close(null);
    switch (error) {
        case 0: return std::nullopt;
        case XCB_CONN_CLOSED_PARSE_ERR: return "not a display name";
        case XCB_CONN_CLOSED_INVALID_SCREEN: return "no such screen";
        case XCB_CONN_CLOSED_MEM_INSUFFICIENT: return "out of memory";
        default: return "the X server refused or did not answer";
    }
}
