#pragma once

// Where a screen's frame goes on the desktop.

#include <QMargins>
#include <QRect>
#include <QSize>

/// Frame of a sizeable window: the outer size minus this gives the client size.
inline constexpr QSize kSizeableFrameExtra{8, 27};

/// The classic frame: what a window manager's frame is taken to be until one has been seen.
inline constexpr QMargins kClassicFrameMargins{4, 23, 4, 4};

/// Where a window's frame goes so that it lies inside `area`: where it is, if it fits; else
/// moved in as little as it takes, and, for a `resizable` window larger than the area, made
/// as small as the area. The top-left corner wins where the frame cannot fit, so that the
/// caption bar and the close box stay reachable.
QRect fitInto(const QRect& frame, const QRect& area, bool resizable);
