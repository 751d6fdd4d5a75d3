#pragma once

class QPainter;
class QRect;

namespace sw {

// The look shared by the caption bar and the status bar: the bar colour and a one-pixel
// border along the edges.
class BarPainting {
public:
    static void paint(QPainter& painter, const QRect& client);
};

} // namespace sw
