/*
 * A separator adds height but no width to the menu, and draws its picture across the whole row,
 * over the icon strip too. Without a picture only the shared ground shows.
 */
#include "CListCtrlEx_SkinUI/CSkinMenuSeparator.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "CListCtrlEx_SkinUI/CSkinMenu.h"

#include <QPainter>

namespace sw {

QSize CSkinMenuSeparator::measure(const QFontMetrics&) const
{
    return QSize(0, CSkinMenu::separatorHeight);
}

void CSkinMenuSeparator::paint(
    QPainter& painter, const QRect& rect, const CSkinMenu& menu, bool highlighted) const
{
    CSkinMenuItem::paint(painter, rect, menu, highlighted);
    if (const CImageEx* image = menu.separatorImage()) {
        image->drawNineSlice(painter, rect);
    }
}

} // namespace sw
