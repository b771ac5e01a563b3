#pragma once

// Where a screen's frame goes on the desktop, and how large it is there.

#include <QMargins>
#include <QRect>
#include <QSize>

namespace kit {

/// Frame of a sizeable window: the outer size minus this gives the client size.
inline constexpr QSize kSizeableFrameExtra{8, 27};

/// The classic frame: what a window manager's frame is taken to be until one has been seen.
inline constexpr QMargins kClassicFrameMargins{4, 23, 4, 4};

/// Where a window's frame goes so that it lies inside `area`: where it is, if it fits; else
/// moved in as little as it takes, and made as small as the area where it is larger.
QRect fitInto(const QRect& frame, const QRect& area);

/// The client size of a window that shows a layout of `wanted` size in at most `room`: the
/// wanted size where it fits. Else as much as fits; the layout scrolls, and where it scrolls
/// one way only, the window grows by the scroll bar's `barExtent` the other way as far as
/// the room allows, so that it does not have to scroll that way too.
QSize clientSizeFor(QSize wanted, QSize room, int barExtent);

}  // namespace kit
