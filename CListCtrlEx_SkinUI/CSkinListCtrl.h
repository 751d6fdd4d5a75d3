#pragma once

#include "CListCtrlEx_SkinUI/CSkinListPictures.h"
#include "CListCtrlEx_SkinUI/ISkinControl.h"

#include <QStringList>
#include <QWidget>

#include <atomic>
#include <vector>

namespace sw {

class CImageEx;

// The owner-drawn report list of conversion tasks: fixed-height rows of text cells, most
// columns hidden (width 0), painted from skin pictures. It holds the cells and the
// selection; the owner (a widget) receives UM_DELETE_ROW when a row's remove icon is clicked
// and UM_OPEN_PATH when a file icon is clicked, and the clicked() and rightClicked() signals
// for selection. Pictures come from RenderManager and go back to it when the list ends; a
// missing picture is not drawn and its hit rectangle is empty. Window thread only.
class CSkinListCtrl : public QWidget, public ISkinControl {
    Q_OBJECT
public:
    // Where a row's icons lie, as painting puts them (empty when there is no picture).
    struct IconRects {
        QRect remove, source, output, reveal;
    };

    explicit CSkinListCtrl(QWidget* parent = nullptr);
    ~CSkinListCtrl() override;

    // --- columns and cells
    int insertColumn(int index, const QString& heading, int width);
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    QString columnHeading(int column) const;
    int columnWidth(int column) const;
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
    QList<int> selectedRows() const;
    void setFocusRow(int row) { m_focusRow = row; }
    int focusRow() const { return m_focusRow; }
    void ensureVisible(int row);
    int topIndex() const { return m_topIndex; }
    void setTopIndex(int row);

    // --- geometry
    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }
    int textTop() const { return m_textTop; }
    // The row under a point in widget coordinates; -1 when none.
    int hitTest(const QPoint& point) const;
    QRect itemRect(int row) const;
    QRect subItemRect(int row, int column) const;
    IconRects iconRects(int row) const;

    // --- pictures (paths as RenderManager takes them)
    CSkinListPictures& pictures() { return m_pictures; }
    // The status picture a row shows: chosen from its Status cell, or the current frame.
    const CImageEx* statusImageFor(const QString& statusText) const;

    // --- state
    void setOwner(QObject* owner) { m_owner = owner; }
    // The counter (0 to 6) of the converting rows' animation; not owned, may be null.
    void setAnimationFrameSource(const std::atomic<int>* frame) { m_frameSource = frame; }
    int hoverRow() const { return m_hoverRow; }
    bool isMouseOutside() const { return m_mouseOutside; }
    bool isButtonDown() const { return m_buttonDown; }
    // Rows were removed: repaint everything from a clean background.
    void markChanged();

signals:
    // A left click (row -1: below the rows).
    void clicked(int row);
    // A right click, at its screen position (row -1: below the rows).
    void rightClicked(int row, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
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
    using IconSet = CSkinListPictures::IconSet;

    void paintRow(QPainter& painter, int row);
    void paintColumn(QPainter& painter, int row, int column, bool showRemove);
    void paintIcon(
        QPainter& painter, const IconSet& icons, const QRect& where, bool disabled) const;
    void paintProgress(QPainter& painter, int left, int textTop, int percent) const;
    const IconSet* outputIconsFor(int row) const;
    int visibleRowCount() const;
    void clampTopIndex();
    void selectOnly(int row);
    void handleIconClick(const QPoint& point);

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    int m_focusRow = -1;
    int m_anchorRow = -1;
    int m_topIndex = 0;
    int m_rowHeight = 53;
    int m_textTop = 8;

    CSkinListPictures m_pictures;

    QObject* m_owner = nullptr;
    const std::atomic<int>* m_frameSource = nullptr;
    int m_hoverRow = -1;
    bool m_mouseOutside = true;
    bool m_buttonDown = false;
    QPoint m_mousePos {-1, -1};
};

} // namespace sw
