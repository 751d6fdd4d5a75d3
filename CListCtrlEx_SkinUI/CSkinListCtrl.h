#pragma once

#include "CListCtrlEx_SkinUI/CSkinListRowPainter.h"
#include "CListCtrlEx_SkinUI/ISkinControl.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QScrollBar;

namespace sw {

class CImageEx;

// An owner-drawn report list: fixed-height rows of text cells in columns (a column of width 0
// is hidden), one column may stretch to the width the others leave. The list keeps the cells,
// the selection (one row, or several with Ctrl and Shift), the focus row and the scrolling (a
// scroll bar shows when the rows do not fit), paints each row's background from skin pictures
// and hands the content to its row painter. The keyboard moves the focus row (arrows, Page
// Up/Down, Home, End; Shift extends the selection), Ctrl+A selects every row; Enter, Delete
// and clicks on a painter's hot spots are signalled to the owner. Pictures come from
// RenderManager and go back to it when the list ends; a missing picture is not drawn.
// Window thread only.
class CSkinListCtrl : public QWidget, public ISkinControl {
    Q_OBJECT
public:
    explicit CSkinListCtrl(QWidget* parent = nullptr);
    ~CSkinListCtrl() override;

    // --- columns and cells
    int insertColumn(int index, const QString& heading, int width);
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    QString columnHeading(int column) const;
    // The width given to the column (a stretching column may be shown wider or narrower).
    int columnWidth(int column) const;
    // The column that takes the width the others leave of the rows' width; -1: none.
    void setStretchColumn(int column);
    // Inserts a row with the first cell's text; returns its index.
    int insertItem(int index, const QString& text);
    bool deleteItem(int row);
    void deleteAllItems();
    int itemCount() const { return static_cast<int>(m_rows.size()); }
    QString itemText(int row, int column) const;
    bool setItemText(int row, int column, const QString& text);

    // --- selection and scrolling
    void setItemSelected(int row, bool selected);
    bool isItemSelected(int row) const;
    void clearSelection();
    void selectAll();
    QList<int> selectedRows() const;
    void setFocusRow(int row);
    int focusRow() const { return m_focusRow; }
    void ensureVisible(int row);
    int topIndex() const { return m_topIndex; }
    void setTopIndex(int row);
    // Rows that fit whole into the list's height.
    int visibleRowCount() const;
    QScrollBar* scrollBar() const { return m_scrollBar; }

    // --- geometry (list coordinates)
    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }
    int textTop() const { return m_textTop; }
    // The width the rows take: the list's less the scroll bar when it shows.
    int rowWidth() const;
    // The row under a point; -1 when none.
    int hitTest(const QPoint& point) const;
    QRect itemRect(int row) const;
    QRect subItemRect(int row, int column) const;

    // --- painting
    // Not owned; null paints every shown cell's text.
    void setRowPainter(const CSkinListRowPainter* painter);
    // Row backgrounds, nine-sliced with 2-pixel margins (paths as RenderManager takes them).
    void setSelectedBackground(const QString& path);
    void setHoverBackground(const QString& path);
    const CImageEx* selectedBackground() const { return m_selectedBackground; }

    // --- mouse state
    int hoverRow() const { return m_hoverRow; }
    bool isMouseOutside() const { return m_mouseOutside; }
    bool isButtonDown() const { return m_buttonDown; }
    // Rows were removed: repaint everything from a clean background.
    void markChanged();

signals:
    // A left click, after the list has updated its selection (row -1: below the rows).
    void clicked(int row);
    // A right click, at its screen position (row -1: below the rows).
    void rightClicked(int row, const QPoint& globalPos);
    // The keyboard moved the focus row.
    void currentRowChanged(int row);
    // Enter on the focus row.
    void activated(int row);
    // The Delete key.
    void deleteRequested();
    // A painter's hot spot was clicked (pressed and released on it while enabled).
    void hotSpotClicked(int row, int id);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Column {
        QString heading;
        int width;
    };
    struct Row {
        QStringList cells;
        bool selected = false;
    };
    struct PressedSpot {
        int row = -1;
        int id = 0;
    };

    void paintCells(QPainter& painter, int row) const;
    void selectOnly(int row);
    void moveFocus(int row, Qt::KeyboardModifiers modifiers);
    // The top row kept in range, and the scroll bar in step with the rows.
    void updateScrolling();
    void setPicture(CImageEx*& slot, const QString& path);
    // The enabled hot spot of a row at a point; id -1 when none.
    PressedSpot hotSpotAt(const QPoint& point) const;

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    int m_stretchColumn = -1;
    int m_focusRow = -1;
    int m_anchorRow = -1;
    int m_topIndex = 0;
    int m_rowHeight = 53;
    int m_textTop = 8;
    QScrollBar* m_scrollBar;

    const CSkinListRowPainter* m_painter = nullptr;
    CImageEx* m_selectedBackground = nullptr;
    CImageEx* m_hoverBackground = nullptr;

    int m_hoverRow = -1;
    bool m_mouseOutside = true;
    bool m_buttonDown = false;
    QPoint m_mousePos {-1, -1};
    PressedSpot m_pressedSpot;
};

} // namespace sw
