#pragma once

// The desktop layer's own use of Qt's connection to the X server: replies owned, atoms
// interned once. Built only where libxcb is there.

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace kit {
class Form;
}

/// Qt's connection to the X server, or null where the program does not run on X11.
xcb_connection_t* x11Connection();

struct XcbFree {
    void operator()(void* reply) const { std::free(reply); }
};

/// A reply of libxcb, freed as libxcb asks.
template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

/// The atom of that name on Qt's connection, interned on first use.
xcb_atom_t x11Atom(std::string_view name);

/// The open screen whose native window this is, or null.
kit::Form* openScreen(xcb_window_t window);
