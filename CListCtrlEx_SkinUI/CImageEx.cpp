/*
 * Draws one loaded picture whole, by a scaled part, or as nine pieces around its margins.
 * Nine-slice drawing cuts picture and target into three columns and three rows and hands each pair
 * of pieces to the scaling draw, which skips the empty ones. Coordinates stay in window pixels
 * until that draw multiplies the source by the picture's device pixel ratio.
 */
#include "CListCtrlEx_SkinUI/CImageEx.h"

#include "platform/SkinImage.h"

#include <QPainter>

namespace sw {

CImageEx::CImageEx(const QString& file)
    : m_image(SkinImage::load(file))
{
}

QSize CImageEx::size() const
{
    return SkinImage::logicalSize(m_image);
}

void CImageEx::setMargins(int left, int top, int right, int bottom)
{
    m_margins = QMargins(left, top, right, bottom);
}

void CImageEx::draw(QPainter& painter, int x, int y) const
{
    if (!isNull()) {
        painter.drawImage(QPoint(x, y), m_image);
    }
}

void CImageEx::draw(QPainter& painter, const QRect& target, const QRect& source) const
{
    if (isNull() || target.width() <= 0 || target.height() <= 0 || source.width() <= 0
        || source.height() <= 0) {
        return;
    }
    // The source is in the window's pixels; the picture may have more of its own.
    const qreal ratio = m_image.devicePixelRatio();
    painter.drawImage(QRectF(target), m_image,
        QRectF(source.x() * ratio, source.y() * ratio, source.width() * ratio,
            source.height() * ratio));
}

void CImageEx::drawNineSlice(QPainter& painter, const QRect& target) const
{
    if (isNull()) {
        return;
    }
    const int l = m_margins.left(), t = m_margins.top(), r = m_margins.right(),
              b = m_margins.bottom();
    const int iw = width(), ih = height();
    const int x = target.x(), y = target.y(), w = target.width(), h = target.height();
    // Column and row bands: {source start, source size, target start, target size}.
    struct Band {
        int from, size, to, length;
    };
    // The outer bands keep their size and the middle takes the rest. A picture 20 wide with
    // margins of 3, drawn 100 wide at x 0, has sources 0+3, 3+14, 17+3 and targets 0+3, 3+94,
    // 97+3.
    const Band columns[3]
        = {{0, l, x, l}, {l, iw - l - r, x + l, w - l - r}, {iw - r, r, x + w - r, r}};
    const Band rows[3]
        = {{0, t, y, t}, {t, ih - t - b, y + t, h - t - b}, {ih - b, b, y + h - b, b}};
    for (const Band& row : rows) {
        for (const Band& column : columns) {
            draw(painter, QRect(column.to, row.to, column.length, row.length),
                QRect(column.from, row.from, column.size, row.size));
        }
    }
}

} // namespace sw
