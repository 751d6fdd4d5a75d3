/*
 * Fills a bar and outlines it just inside its edges, leaving the painter's pen and brush changed.
 */
#include "app/BarPainting.h"

#include <QColor>
#include <QPainter>

namespace sw {

void BarPainting::paint(QPainter& painter, const QRect& client)
{
    painter.fillRect(client, QColor(237, 239, 238));
    painter.setPen(QColor(216, 220, 224));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(client.adjusted(0, 0, -1, -1));
}

} // namespace sw
