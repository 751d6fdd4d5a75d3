#pragma once

#include "CListCtrlEx_SkinUI/CSkinMenuItem.h"

namespace sw {

// A separator line of a skinned menu, 3 pixels high.
class CSkinMenuSeparator : public CSkinMenuItem {
public:
    bool isSeparator() const override { return true; }
    QSize measure(const QFontMetrics& metrics) const override;
    void paint(QPainter& painter, const QRect& rect, const CSkinMenu& menu,
        bool highlighted) const override;
};

} // namespace sw
