/*
 * Reaches Qt's own X connection and maps native window ids back to forms. Atom lookups go through
 * that connection, so they give XCB_ATOM_NONE off X11, and a name already interned is answered
 * from a static map without another round trip to the server.
 */
#include "xcb_support.h"

#include "form.h"

#include <QApplication>
#include <QGuiApplication>

#include <map>
#include <string>

using kit::Form;

xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t x11Atom(std::string_view name) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return XCB_ATOM_NONE;
    // Atoms live as long as the X server; one application object, one connection.
    static xcb_connection_t* cachedFor = nullptr;
    static std::map<std::string, xcb_atom_t, std::less<>> atoms;
    if (cachedFor != connection) {
        atoms.clear();
        cachedFor = connection;
    }
    if (const auto found = atoms.find(name); found != atoms.end()) return found->second;
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, static_cast<uint16_t>(name.size()), name.data()),
        nullptr));
    // A failed request is not cached, so the next call for the name asks again.
    if (!reply) return XCB_ATOM_NONE;
    atoms.emplace(name, reply->atom);
    return reply->atom;
}

Form* openScreen(xcb_window_t window) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(widget);
        // internalWinId() only reads the id, where winId() would create a native window for a
        // widget without one.
        if (form && form->isVisible() && form->internalWinId() == window) return form;
    }
    return nullptr;
}
