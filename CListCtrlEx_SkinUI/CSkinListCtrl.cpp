/*
 * Keeps rows of text cells, scrolls them by whole rows and paints them, either as plain cells or
 * through a row painter that may also supply tool tips and hot spots. Keyboard and mouse handlers
 * change three shared row numbers, for focus, selection anchor and hover, where -1 means none, and
 * then ask for a repaint. m_topIndex, the first row shown, ties scrolling, painting and hit
 * testing together. Changes to the row count, row height or widget height must go through
 * updateScrolling, which keeps m_topIndex and the scroll bar in range and in step. Outcomes such
 * as clicks, activation and delete requests leave as signals.
 */
#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "CListCtrlEx_SkinUI/RenderManager.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace sw {

namespace {

// Must match the width written in the style sheet below.
constexpr int scrollBarWidth = 10;
constexpr int rowsPerWheelStep = 2;
const QColor focusColour(43, 125, 233);

const char* const scrollBarStyle
    = "QScrollBar:vertical { background: #F3F5F7; width: 10px; margin: 0; border: none; }"
      "QScrollBar::handle:vertical { background: #C5CDD6; border-radius: 4px; min-height: 24px;"
      " margin: 1px 2px; }"
      "QScrollBar::handle:vertical:hover { background: #A9B4C0; }"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
      "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";

} // namespace

CSkinListCtrl::CSkinListCtrl(QWidget* parent)
    : QWidget(parent)
    , m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_scrollBar->setStyleSheet(QString::fromLatin1(scrollBarStyle));
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->hide();
    // Reacts to the user moving the bar; updateScrolling blocks the bar's signals while it sets
    // the value itself.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (value != m_topIndex) {
            m_topIndex = value;
            update();
        }
    });
}

CSkinListCtrl::~CSkinListCtrl()
{
    RenderManager& manager = RenderManager::instance();
    manager.releaseImage(m_selectedBackground);
    manager.releaseImage(m_hoverBackground);
}

// ---------------------------------------------------------------- columns and cells

int CSkinListCtrl::insertColumn(int index, const QString& heading, int width)
{
    index = std::clamp(index, 0, columnCount());
    m_columns.insert(m_columns.begin() + index, Column {heading, width});
    // Every existing row gets an empty cell at the same place, so cell numbers keep matching
    // column numbers.
    for (Row& row : m_rows) {
        row.cells.insert(index, QString());
    }
    update();
    return index;
}

QString CSkinListCtrl::columnHeading(int column) const
{
    return column >= 0 && column < columnCount() ? m_columns[column].heading : QString();
}

int CSkinListCtrl::columnWidth(int column) const
{
    return column >= 0 && column < columnCount() ? m_columns[column].width : 0;
}

void CSkinListCtrl::setStretchColumn(int column)
{
    m_stretchColumn = column;
    update();
}

int CSkinListCtrl::insertItem(int index, const QString& text)
{
    index = std::clamp(index, 0, itemCount());
    Row row;
    // At least one cell is made even without columns, because the text goes into cell 0 below.
    for (int column = 0; column < std::max(1, columnCount()); ++column) {
        row.cells.append(QString());
    }
    row.cells[0] = text;
    m_rows.insert(m_rows.begin() + index, std::move(row));
    // The focus stays with its row: with the focus on 3, an insertion at 3 or earlier makes it 4.
    // When there is no focus, -1 stays below every index.
    if (m_focusRow >= index) {
        ++m_focusRow;
    }
    updateScrolling();
    update();
    return index;
}

bool CSkinListCtrl::deleteItem(int row)
{
    if (row < 0 || row >= itemCount()) {
        return false;
    }
    m_rows.erase(m_rows.begin() + row);
    if (m_focusRow == row) {
        // The focus passes to the row that moves up into this place, or to the new last row:
        // deleting row 4 of 5 gives min(4, 3) = 3, and deleting the only row gives -1.
        m_focusRow = std::min(row, itemCount() - 1);
    } else if (m_focusRow > row) {
        --m_focusRow;
    }
    if (m_anchorRow >= itemCount()) {
        m_anchorRow = -1;
    }
    if (m_hoverRow >= itemCount()) {
        m_hoverRow = -1;
    }
    // A press begun before the deletion is forgotten, since its row number may now belong to
    // another row.
    m_pressedSpot = {};
    updateScrolling();
    update();
    return true;
}

void CSkinListCtrl::deleteAllItems()
{
    m_rows.clear();
    m_focusRow = m_anchorRow = m_hoverRow = -1;
    m_topIndex = 0;
    m_pressedSpot = {};
    updateScrolling();
    update();
}

QString CSkinListCtrl::itemText(int row, int column) const
{
    if (row < 0 || row >= itemCount() || column < 0 || column >= m_rows[row].cells.size()) {
        return {};
    }
    return m_rows[row].cells[column];
}

bool CSkinListCtrl::setItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= itemCount() || column < 0 || column >= m_rows[row].cells.size()) {
        return false;
    }
    m_rows[row].cells[column] = text;
    update();
    return true;
}

// ---------------------------------------------------------------- selection and scrolling

void CSkinListCtrl::setItemSelected(int row, bool selected)
{
    if (row >= 0 && row < itemCount() && m_rows[row].selected != selected) {
        m_rows[row].selected = selected;
        update();
    }
}

bool CSkinListCtrl::isItemSelected(int row) const
{
    return row >= 0 && row < itemCount() && m_rows[row].selected;
}

void CSkinListCtrl::clearSelection()
{
    for (Row& row : m_rows) {
        row.selected = false;
    }
    update();
}

void CSkinListCtrl::selectAll()
{
    for (Row& row : m_rows) {
        row.selected = true;
    }
    update();
}

QList<int> CSkinListCtrl::selectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < itemCount(); ++row) {
        if (m_rows[row].selected) {
            rows.append(row);
        }
    }
    return rows;
}

void CSkinListCtrl::setFocusRow(int row)
{
    // An invalid row clears both focus and anchor. Nothing is selected, scrolled or signalled
    // here.
    m_focusRow = row >= 0 && row < itemCount() ? row : -1;
    m_anchorRow = m_focusRow;
    update();
}

int CSkinListCtrl::visibleRowCount() const
{
    // Counts whole rows only: a height of 100 with rows of 30 gives 3, though part of a fourth is
    // painted. The minimum of 1 keeps paging and scrolling moving in a very low widget.
    return std::max(1, height() / std::max(1, m_rowHeight));
}

void CSkinListCtrl::updateScrolling()
{
    // The highest top row that still fills the view: 10 rows with 3 visible give 7, and a list
    // that fits gives 0 and hides the bar.
    const int last = std::max(0, itemCount() - visibleRowCount());
    m_topIndex = std::clamp(m_topIndex, 0, last);
    const bool needed = last > 0;
    // Without the blocker, setRange could clamp the bar's old value and the connected handler
    // would copy that into m_topIndex before setValue runs.
    const QSignalBlocker blocker(m_scrollBar);
    m_scrollBar->setRange(0, last);
    m_scrollBar->setPageStep(visibleRowCount());
    m_scrollBar->setValue(m_topIndex);
    if (needed != m_scrollBar->isVisible()) {
        m_scrollBar->setVisible(needed);
    }
}

void CSkinListCtrl::setTopIndex(int row)
{
    // Any number may be passed, because updateScrolling clamps it; wheelEvent relies on this at
    // both ends.
    m_topIndex = row;
    updateScrolling();
    update();
}

void CSkinListCtrl::ensureVisible(int row)
{
    if (row < 0 || row >= itemCount()) {
        return;
    }
    if (row < m_topIndex) {
        m_topIndex = row;
    } else if (row >= m_topIndex + visibleRowCount()) {
        // Scrolls just far enough to make the row the last whole one: row 9 with 3 visible gives
        // top row 7.
        m_topIndex = row - visibleRowCount() + 1;
    }
    updateScrolling();
    update();
}

void CSkinListCtrl::selectOnly(int row)
{
    for (int index = 0; index < itemCount(); ++index) {
        // A row of -1 matches nothing and so clears the selection, which the mouse handlers use
        // for clicks on empty space. Callers do the repaint.
        m_rows[index].selected = index == row;
    }
}

void CSkinListCtrl::markChanged()
{
    updateScrolling();
    update();
}

// ---------------------------------------------------------------- geometry

void CSkinListCtrl::setRowHeight(int height)
{
    // hitTest divides by this height, so it must never become 0.
    m_rowHeight = std::max(1, height);
    updateScrolling();
    update();
}

int CSkinListCtrl::rowWidth() const
{
    return width() - (m_scrollBar->isVisible() ? m_scrollBar->width() : 0);
}

int CSkinListCtrl::hitTest(const QPoint& point) const
{
    // The negative y has to be caught first: integer division rounds towards zero, so -5 / 30
    // would count as the top row. The scroll bar's strip is no part of a row either.
    if (point.y() < 0 || point.x() < 0 || point.x() >= rowWidth()) {
        return -1;
    }
    // With top row 5 and rows 30 high, y 70 gives 5 + 2 = 7.
    const int row = m_topIndex + point.y() / m_rowHeight;
    return row < itemCount() ? row : -1;
}

QRect CSkinListCtrl::itemRect(int row) const
{
    return QRect(0, (row - m_topIndex) * m_rowHeight, rowWidth(), m_rowHeight);
}

QRect CSkinListCtrl::subItemRect(int row, int column) const
{
    int fixed = 0;
    for (int index = 0; index < columnCount(); ++index) {
        if (index != m_stretchColumn) {
            fixed += m_columns[index].width;
        }
    }
    const auto widthOf = [&](int index) {
        // The stretch column gets what the fixed ones leave, never less than 0: a row 400 wide
        // with fixed columns of 100 and 50 leaves it 250. Its own stored width is not used.
        return index == m_stretchColumn ? std::max(0, rowWidth() - fixed) : columnWidth(index);
    };
    int left = 0;
    for (int index = 0; index < column && index < columnCount(); ++index) {
        left += widthOf(index);
    }
    return QRect(left, (row - m_topIndex) * m_rowHeight, widthOf(column), m_rowHeight);
}

// ---------------------------------------------------------------- painting

void CSkinListCtrl::setRowPainter(const CSkinListRowPainter* painter)
{
    // The painter is only borrowed; this class does not delete it, so it must stay alive while
    // set. Null brings back the plain cells of paintCells.
    m_painter = painter;
    update();
}

void CSkinListCtrl::setPicture(CImageEx*& slot, const QString& path)
{
    RenderManager& manager = RenderManager::instance();
    manager.releaseImage(slot);
    slot = path.isEmpty() ? nullptr : manager.getImage(path);
    if (slot) {
        slot->setMargins(2, 2, 2, 2);
    }
    update();
}

void CSkinListCtrl::setSelectedBackground(const QString& path)
{
    setPicture(m_selectedBackground, path);
}

void CSkinListCtrl::setHoverBackground(const QString& path)
{
    setPicture(m_hoverBackground, path);
}

void CSkinListCtrl::paintCells(QPainter& painter, int row) const
{
    const QFontMetrics metrics(skinFont());
    painter.setPen(greyTextColor());
    for (int column = 0; column < columnCount(); ++column) {
        // Text is inset by 5 from the cell's left edge and cut with an ellipsis at its right edge.
        // A column of 5 pixels or less therefore shows no text.
        const QRect cell = subItemRect(row, column).adjusted(5, m_textTop, 0, 0);
        if (cell.width() <= 0) {
            continue;
        }
        painter.drawText(QRect(cell.topLeft(), QSize(cell.width(), metrics.height())),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            metrics.elidedText(itemText(row, column), Qt::ElideRight, cell.width()));
    }
}

void CSkinListCtrl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
    painter.setFont(skinFont());
    const QRect dirty = event->rect();
    for (int row = m_topIndex; row < itemCount(); ++row) {
        const QRect bounds = itemRect(row);
        // Rows follow each other downwards, so the first one below the widget ends the loop.
        if (bounds.top() >= height()) {
            break;
        }
        if (!bounds.intersects(dirty)) {
            continue;
        }
        CSkinListRowState state;
        state.selected = m_rows[row].selected;
        state.hovered = row == m_hoverRow;
        state.buttonDown = m_buttonDown;
        state.mouse = m_mouseOutside ? QPoint(-1, -1) : m_mousePos;
        // The selected picture wins over the hover picture; if it is not set, a selected row under
        // the mouse can still show the hover one.
        if (state.selected && m_selectedBackground) {
            m_selectedBackground->drawNineSlice(painter, bounds);
        } else if (state.hovered && m_hoverBackground) {
            m_hoverBackground->drawNineSlice(painter, bounds);
        }
        // The clip and the saved state keep a row painter from drawing over neighbouring rows or
        // leaving its pen and font to the next row. The focus line comes after the restore and so
        // lies on top.
        painter.save();
        painter.setClipRect(bounds);
        if (m_painter) {
            m_painter->paintRow(painter, *this, row, state);
        } else {
            paintCells(painter, row);
        }
        painter.restore();
        // Where the keyboard is, when it is here.
        if (hasFocus() && row == m_focusRow) {
            painter.setPen(QPen(focusColour, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(bounds.adjusted(1, 1, -2, -2));
        }
    }
}

void CSkinListCtrl::resizeEvent(QResizeEvent*)
{
    m_scrollBar->setGeometry(width() - scrollBarWidth, 0, scrollBarWidth, height());
    // The height decides how many rows fit, so the range and the top row are worked out again.
    updateScrolling();
}

bool CSkinListCtrl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int row = hitTest(help->pos());
        const QString text
            = row >= 0 && m_painter ? m_painter->toolTip(*this, row, help->pos()) : QString();
        // No row, no row painter or an empty text all end here, and a tip still showing from
        // another row is taken away.
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

// ---------------------------------------------------------------- keyboard

void CSkinListCtrl::moveFocus(int row, Qt::KeyboardModifiers modifiers)
{
    if (itemCount() == 0) {
        return;
    }
    // Callers may overshoot: Up on the first row, Page Up near the top and Page Down near the end
    // all land on a valid row.
    row = std::clamp(row, 0, itemCount() - 1);
    // Shift selects exactly the rows from the anchor to the new row and leaves the anchor alone.
    // With anchor 2, moving to 5 selects 2 to 5, and moving on to 1 selects 1 to 2. Control
    // without Shift moves only the focus.
    if (modifiers & Qt::ShiftModifier) {
        if (m_anchorRow < 0) {
            m_anchorRow = m_focusRow >= 0 ? m_focusRow : row;
        }
        const int from = std::min(m_anchorRow, row), to = std::max(m_anchorRow, row);
        for (int index = 0; index < itemCount(); ++index) {
            m_rows[index].selected = index >= from && index <= to;
        }
    } else if (!(modifiers & Qt::ControlModifier)) {
        selectOnly(row);
        m_anchorRow = row;
    }
    m_focusRow = row;
    ensureVisible(row);
    update();
    emit currentRowChanged(row);
}

void CSkinListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int current = m_focusRow;
    switch (event->key()) {
    case Qt::Key_Up:
        moveFocus(current < 0 ? 0 : current - 1, modifiers);
        return;
    case Qt::Key_Down:
        moveFocus(current < 0 ? 0 : current + 1, modifiers);
        return;
    case Qt::Key_PageUp:
        // With no focus, current is -1, and the clamp in moveFocus turns the result into row 0.
        moveFocus(current - visibleRowCount(), modifiers);
        return;
    case Qt::Key_PageDown:
        moveFocus(current + visibleRowCount(), modifiers);
        return;
    case Qt::Key_Home:
        moveFocus(0, modifiers);
        return;
    case Qt::Key_End:
        moveFocus(itemCount() - 1, modifiers);
        return;
    case Qt::Key_Space:
        // Control toggles the focused row and keeps the others; without it moveFocus stays on the
        // row and applies its selection rules there.
        if (current >= 0) {
            if (modifiers & Qt::ControlModifier) {
                setItemSelected(current, !isItemSelected(current));
            } else {
                moveFocus(current, modifiers);
            }
        }
        return;
    case Qt::Key_Delete:
        // The list removes nothing itself; that is left to the receiver of the signal.
        emit deleteRequested();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current >= 0) {
            emit activated(current);
        }
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CSkinListCtrl::focusInEvent(QFocusEvent* event)
{
    // The keyboard starts at the selection, or at the first row.
    if (m_focusRow < 0 && itemCount() > 0) {
        const QList<int> selected = selectedRows();
        // The anchor is set along with the focus, so a following Shift and arrow extends from this
        // row. The selection itself does not change.
        m_focusRow = m_anchorRow = selected.isEmpty() ? 0 : selected.first();
    }
    update();
    QWidget::focusInEvent(event);
}

void CSkinListCtrl::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

// ---------------------------------------------------------------- mouse

void CSkinListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    m_mousePos = event->position().toPoint();
    m_hoverRow = hitTest(m_mousePos);
    m_mouseOutside = m_hoverRow < 0;
    // Repaints on every move, even within one row, because the row painter is given the exact
    // mouse position.
    update();
}

void CSkinListCtrl::leaveEvent(QEvent*)
{
    m_hoverRow = -1;
    m_mouseOutside = true;
    update();
}

CSkinListCtrl::PressedSpot CSkinListCtrl::hotSpotAt(const QPoint& point) const
{
    const int row = hitTest(point);
    if (row < 0 || !m_painter) {
        return {row, -1};
    }
    // The first spot containing the point decides. A disabled one gives -1, so it does not let a
    // later spot beneath it react.
    for (const CSkinListHotSpot& spot : m_painter->hotSpots(*this, row)) {
        if (spot.rect.contains(point)) {
            return {row, spot.enabled ? spot.id : -1};
        }
    }
    return {row, -1};
}

void CSkinListCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    m_mousePos = point;
    const int row = hitTest(point);
    m_mouseOutside = row < 0;
    if (event->button() == Qt::LeftButton) {
        m_buttonDown = true;
        m_pressedSpot = hotSpotAt(point);
        // Control toggles the row and leaves the anchor where it was; Shift selects from the
        // anchor. On empty space, or with Shift but no anchor, the last branch runs: there row -1
        // clears the selection and the anchor.
        if (row >= 0 && (event->modifiers() & Qt::ControlModifier)) {
            setItemSelected(row, !isItemSelected(row));
        } else if (row >= 0 && (event->modifiers() & Qt::ShiftModifier) && m_anchorRow >= 0) {
            const int from = std::min(m_anchorRow, row), to = std::max(m_anchorRow, row);
            for (int index = 0; index < itemCount(); ++index) {
                m_rows[index].selected = index >= from && index <= to;
            }
        } else {
            selectOnly(row);
            m_anchorRow = row;
        }
        // A click on empty space keeps the old focus row, so the keyboard can go on from there.
        if (row >= 0) {
            m_focusRow = row;
        }
        update();
        // Sent after the state is complete, with -1 for empty space.
        emit clicked(row);
        return;
    }
    if (event->button() == Qt::RightButton) {
        // A right click inside the selection keeps all of it, so that a menu can act on several
        // rows; elsewhere it selects just the row hit, or nothing.
        if (row < 0 || !isItemSelected(row)) {
            selectOnly(row);
        }
        if (row >= 0) {
            m_focusRow = m_anchorRow = row;
        }
        update();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CSkinListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_buttonDown = false;
        // The press is copied and cleared before the signal goes out, so a receiver that changes
        // the list finds no press pending.
        const PressedSpot pressed = m_pressedSpot;
        m_pressedSpot = {};
        update();
        // Like a button: the hot spot acts when the press and the release both land on it.
        const PressedSpot released = hotSpotAt(point);
        if (pressed.id >= 0 && released.row == pressed.row && released.id == pressed.id) {
            emit hotSpotClicked(pressed.row, pressed.id);
        }
        return;
    }
    if (event->button() == Qt::RightButton) {
        // The menu opens when the button comes up, so that releasing it cannot pick an item.
        emit rightClicked(hitTest(point), event->globalPosition().toPoint());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CSkinListCtrl::wheelEvent(QWheelEvent* event)
{
    // An ordinary wheel notch reports 120, positive when turned away from the user. A value of 240
    // is 2 steps and moves the top row up by 4.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) {
        setTopIndex(m_topIndex - steps * rowsPerWheelStep);
    }
    // Accepted even when the list is already at its end, so the wheel does not start scrolling a
    // parent widget.
    event->accept();
}

} // namespace sw
