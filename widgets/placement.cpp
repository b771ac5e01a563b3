#include "placement.h"

#include <algorithm>

namespace kit {

QRect fitInto(const QRect& frame, const QRect& area) {
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    // Along each axis: back in from the far edge first, then from the near one.
    const auto fitAxis = [](int start, int length, int areaStart, int areaLength) {
        return std::max(std::min(start, areaStart + areaLength - length), areaStart);
    };
    fitted.moveTo(fitAxis(fitted.x(), fitted.width(), area.x(), area.width()),
                  fitAxis(fitted.y(), fitted.height(), area.y(), area.height()));
    return fitted;
}

QSize clientSizeFor(QSize wanted, QSize room, int barExtent) {
    QSize size = wanted;
    bool tall = false;
    bool wide = false;
    // A scroll bar along one edge takes room from the other direction, which may then need
    // one of its own.
    for (int round = 0; round < 2; ++round) {
        if (!tall && size.height() > room.height()) {
            tall = true;
            size.rwidth() += barExtent;
        }
        if (!wide && size.width() > room.width()) {
            wide = true;
            size.rheight() += barExtent;
        }
    }
    return size.boundedTo(room);
}

}  // namespace kit
