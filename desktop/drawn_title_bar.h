#pragma once

// The title bars Qt draws itself. On Wayland, where the compositor draws no title bars (mutter,
// weston), Qt's Wayland platform draws each window's title bar with a decoration plugin of its
// own ("bradient", Qt 6.4 to 6.8): the title centred over the whole bar, cut at both ends where
// it is wider than the room beside the buttons, and minimise, maximise and close buttons on
// every window, whatever the window's flags say. The plugin's interface is private to Qt and
// not installed on Debian 12, so the program works with what it draws.

#include <QString>

class QFont;

namespace kit {
class Form;
}

/// The caption as the bar Qt draws over a window `width` wide (its outer width, frame included)
/// shows it from its start: the caption itself where the plugin shows it whole, else as much of
/// its start as it shows whole, followed by an ellipsis. `font` is the application's font,
/// which the plugin draws the title in at 14 pixels (and measures it by on the first drawing).
QString titleForDrawnBar(const QString& caption, int width, const QFont& font);

/// While Qt draws the title bar of `screen`'s window, the window's title is its caption as that
/// bar shows it from its start (titleForDrawnBar), fitted anew as the window's width changes.
/// The screen keeps its caption (windowTitle()); elsewhere the window's title is the caption.
void fitTitleToDrawnBar(kit::Form& screen);

/// Whether Qt draws the title bar of `screen`'s window (not the compositor or window manager),
/// with the plugin described above.
bool qtDrawsTitleBar(const kit::Form& screen);
