/*
 * Paints the ground shared by the menu's items, the icon strip on the left and the background
 * beside it; derived items call this first and draw their own content on top.
 */
#include "CListCtrlEx_SkinUI/CSkinMenuItem.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "CListCtrlEx_SkinUI/CSkinMenu.h"

#include <QPainter>

namespace sw {

void CSkinMenuItem::paint(QPainter& painter, const QRect& rect, const CSkinMenu& menu, bool) const
{
    // Every item first gets the left strip and the background behind it.
    const QRect strip(
        rect.left(), rect.top(), std::min(CSkinMenu::stripWidth, rect.width()), rect.height());
    // A row 100 wide splits into 24 and 76; one narrower than the strip leaves this part with
    // width 0.
    const QRect rest(strip.right() + 1, rect.top(), rect.width() - strip.width(), rect.height());
    if (const CImageEx* image = menu.leftStripImage()) {
        image->drawNineSlice(painter, strip);
    } else {
        painter.fillRect(strip, Qt::white);
    }
    if (const CImageEx* image = menu.backgroundImage()) {
        image->drawNineSlice(painter, rest);
    } else {
        painter.fillRect(rest, Qt::white);
    }
}

} // namespace sw
