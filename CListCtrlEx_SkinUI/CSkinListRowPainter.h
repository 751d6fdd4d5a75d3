#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace sw {

class CSkinListCtrl;

// What the list tells a row painter about the row it paints.
struct CSkinListRowState {
    bool selected = false;
    bool hovered = false; // the mouse is over the row
    bool buttonDown = false; // the left button is held
    QPoint mouse {-1, -1}; // in list coordinates; (-1, -1) when the mouse is outside
};

// A clickable place in a row (an icon): the list tells its owner when one is clicked.
struct CSkinListHotSpot {
    int id = 0;
    QRect rect;
    bool enabled = true;
};

// Paints the content of a CSkinListCtrl's rows, as a Qt item delegate does: the list keeps
// the cells, the selection and the scrolling, paints each row's background and hands the rest
// to its painter. The painter reads what it needs from the list (cells, geometry, font,
// colours) and also says where a row's hot spots lie and what its tooltips say.
class CSkinListRowPainter {
public:
    virtual ~CSkinListRowPainter() = default;

    virtual void paintRow(
        QPainter& painter, const CSkinListCtrl& list, int row, const CSkinListRowState& state) const
        = 0;
    // In list coordinates; the list tests them in order.
    virtual std::vector<CSkinListHotSpot> hotSpots(const CSkinListCtrl&, int) const { return {}; }
    // The tooltip at a point (list coordinates) of a row; empty for none.
    virtual QString toolTip(const CSkinListCtrl&, int, const QPoint&) const { return {}; }
};

} // namespace sw
