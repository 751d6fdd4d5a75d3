#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "platform/WindowMessage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace sw {

namespace {

// Cells the painting reads.
constexpr int pageCountColumn = 2;
constexpr int fileSizeColumn = 1;
constexpr int pageRangeColumn = 3;
constexpr int indicatorColumn = 4;
constexpr int formatColumn = 5;
constexpr int statusColumn = 6;
constexpr int sourcePathColumn = 7;
constexpr int outputPathColumn = 8;

constexpr int fileNameMaxWidth = 200;
constexpr int progressWidth = 250;

QRect centredIn(const CImageEx* image, int x, const QRect& cell)
{
    if (!image)
        return {};
    return QRect(
        x, cell.top() + (cell.height() - image->height()) / 2, image->width(), image->height());
}

} // namespace

CSkinListCtrl::CSkinListCtrl(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

CSkinListCtrl::~CSkinListCtrl() = default;

// ---------------------------------------------------------------- columns and cells

int CSkinListCtrl::insertColumn(int index, const QString& heading, int width)
{
    index = std::clamp(index, 0, columnCount());
    m_columns.insert(m_columns.begin() + index, Column {heading, width});
    for (Row& row : m_rows)
        row.cells.insert(index, QString());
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

int CSkinListCtrl::insertItem(int index, const QString& text)
{
    index = std::clamp(index, 0, itemCount());
    Row row;
    for (int column = 0; column < std::max(1, columnCount()); ++column)
        row.cells.append(QString());
    row.cells[0] = text;
    m_rows.insert(m_rows.begin() + index, std::move(row));
    if (m_focusRow >= index)
        ++m_focusRow;
    update();
    return index;
}

bool CSkinListCtrl::deleteItem(int row)
{
    if (row < 0 || row >= itemCount())
        return false;
    m_rows.erase(m_rows.begin() + row);
    if (m_focusRow == row)
        m_focusRow = -1;
    else if (m_focusRow > row)
        --m_focusRow;
    if (m_hoverRow >= itemCount())
        m_hoverRow = -1;
    clampTopIndex();
    update();
    return true;
}

void CSkinListCtrl::deleteAllItems()
{
    m_rows.clear();
    m_focusRow = m_anchorRow = m_hoverRow = -1;
    m_topIndex = 0;
    update();
}

QString CSkinListCtrl::itemText(int row, int column) const
{
    if (row < 0 || row >= itemCount() || column < 0 || column >= m_rows[row].cells.size())
        return {};
    return m_rows[row].cells[column];
}

bool CSkinListCtrl::setItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= itemCount() || column < 0 || column >= m_rows[row].cells.size())
        return false;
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
    for (Row& row : m_rows)
        row.selected = false;
    update();
}

QList<int> CSkinListCtrl::selectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < itemCount(); ++row) {
        if (m_rows[row].selected)
            rows.append(row);
    }
    return rows;
}

int CSkinListCtrl::visibleRowCount() const
{
    return std::max(1, height() / std::max(1, m_rowHeight));
}

void CSkinListCtrl::clampTopIndex()
{
    m_topIndex = std::clamp(m_topIndex, 0, std::max(0, itemCount() - visibleRowCount()));
}

void CSkinListCtrl::setTopIndex(int row)
{
    m_topIndex = row;
    clampTopIndex();
    update();
}

void CSkinListCtrl::ensureVisible(int row)
{
    if (row < 0 || row >= itemCount())
        return;
    if (row < m_topIndex)
        m_topIndex = row;
    else if (row >= m_topIndex + visibleRowCount())
        m_topIndex = row - visibleRowCount() + 1;
    clampTopIndex();
    update();
}

void CSkinListCtrl::selectOnly(int row)
{
    for (int index = 0; index < itemCount(); ++index)
        m_rows[index].selected = index == row;
}

void CSkinListCtrl::markChanged()
{
    clampTopIndex();
    update();
}

// ---------------------------------------------------------------- geometry

void CSkinListCtrl::setRowHeight(int height)
{
    m_rowHeight = std::max(1, height);
    clampTopIndex();
    update();
}

int CSkinListCtrl::hitTest(const QPoint& point) const
{
    if (point.y() < 0 || point.x() < 0 || point.x() >= width())
        return -1;
    const int row = m_topIndex + point.y() / m_rowHeight;
    return row < itemCount() ? row : -1;
}

QRect CSkinListCtrl::itemRect(int row) const
{
    int total = 0;
    for (const Column& column : m_columns)
        total += column.width;
    return QRect(0, (row - m_topIndex) * m_rowHeight, total, m_rowHeight);
}

QRect CSkinListCtrl::subItemRect(int row, int column) const
{
    int left = 0;
    for (int index = 0; index < column && index < columnCount(); ++index)
        left += m_columns[index].width;
    return QRect(left, (row - m_topIndex) * m_rowHeight, columnWidth(column), m_rowHeight);
}

const CSkinListCtrl::IconSet* CSkinListCtrl::outputIconsFor(int row) const
{
    return m_pictures.outputIcons(itemText(row, formatColumn).trimmed());
}

CSkinListCtrl::IconRects CSkinListCtrl::iconRects(int row) const
{
    IconRects rects;
    const QRect first = subItemRect(row, 0);
    int left = first.left() + 5;
    if (const CImageEx* remove = m_pictures.removeIcons()[CSkinListPictures::Normal]) {
        rects.remove = centredIn(remove, left, first);
        left += remove->width();
    }
    rects.source = centredIn(m_pictures.sourceIcons()[CSkinListPictures::Normal], left + 2, first);

    const QRect status = subItemRect(row, statusColumn);
    left = status.left() + 5 + 40;
    if (const IconSet* output = outputIconsFor(row);
        output && (*output)[CSkinListPictures::Normal]) {
        rects.output = centredIn((*output)[CSkinListPictures::Normal], left + 25, status);
        left += (*output)[CSkinListPictures::Normal]->width() + 8;
    }
    rects.reveal
        = centredIn(m_pictures.revealIcons()[CSkinListPictures::Normal], left + 25, status);
    return rects;
}

// ---------------------------------------------------------------- pictures

const CImageEx* CSkinListCtrl::statusImageFor(const QString& statusText) const
{
    const QString status = statusText.trimmed().toLower();
    if (status.contains(QLatin1String("success")))
        return m_pictures.statusIcon(CSkinListPictures::Success);
    if (status.contains(QLatin1String("init err")))
        return m_pictures.statusIcon(CSkinListPictures::Failure);
    if (status.contains(QLatin1String("ready")))
        return m_pictures.statusIcon(CSkinListPictures::Waiting);
    return m_pictures.animationFrame(m_frameSource ? m_frameSource->load() : 0);
}

// ---------------------------------------------------------------- painting

void CSkinListCtrl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
    painter.setFont(skinFont());
    const QRect dirty = event->rect();
    for (int row = m_topIndex; row < itemCount(); ++row) {
        const QRect bounds = itemRect(row);
        if (bounds.top() >= height())
            break;
        if (bounds.united(QRect(0, bounds.top(), width(), bounds.height())).intersects(dirty))
            paintRow(painter, row);
    }
}

void CSkinListCtrl::paintRow(QPainter& painter, int row)
{
    const QRect bounds = itemRect(row);
    const bool selected = m_rows[row].selected;
    const bool hovered = row == m_hoverRow;
    if (selected) {
        if (const CImageEx* background = m_pictures.selectedBackground())
            background->drawNineSlice(painter, bounds);
    } else if (const CImageEx* background = m_pictures.hoverBackground(); hovered && background) {
        background->drawNineSlice(painter, bounds);
    }
    const bool showRemove = hovered;
    for (int column = 0; column < columnCount(); ++column) {
        const QRect cell = subItemRect(row, column);
        if (cell.width() > 0 && cell.intersects(rect()))
            paintColumn(painter, row, column, showRemove);
    }
}

void CSkinListCtrl::paintIcon(
    QPainter& painter, const IconSet& icons, const QRect& where, bool disabled) const
{
    if (where.isEmpty())
        return;
    const CImageEx* image = nullptr;
    if (disabled) {
        image = icons[CSkinListPictures::Disabled];
    } else {
        const bool over = !m_mouseOutside && where.contains(m_mousePos);
        using P = CSkinListPictures;
        image = over ? icons[m_buttonDown ? P::Pressed : P::Hover] : icons[P::Normal];
        if (!image)
            image = icons[P::Normal];
    }
    if (image)
        image->draw(painter, where.left(), where.top());
}

void CSkinListCtrl::paintProgress(QPainter& painter, int left, int textTop, int percent) const
{
    const QRectF track(left + 130, textTop + 23, progressWidth, 11);
    const qreal filled = progressWidth * std::min(percent, 100) / 100;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    painter.setBrush(QColor(182, 224, 254));
    painter.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setBrush(QColor(153, 223, 152));
    painter.drawRoundedRect(
        QRectF(track.left(), track.top(), filled, track.height()).adjusted(0.5, 0.5, -0.5, -0.5), 4,
        4);
    painter.restore();
}

void CSkinListCtrl::paintColumn(QPainter& painter, int row, int column, bool showRemove)
{
    QRect cell = subItemRect(row, column);
    cell.setLeft(cell.left() + 5);
    const int top = cell.top() + m_textTop;
    const QFontMetrics metrics(skinFont());
    const int lineHeight = metrics.height();
    const auto text = [&](int index) {
        const QString value = itemText(row, index);
        return index == indicatorColumn || index == formatColumn || index == statusColumn
                || index == outputPathColumn
            ? value.trimmed()
            : value;
    };
    const auto drawLine = [&](const QColor& color, int x, int y, int width, const QString& value,
                              bool elide) {
        painter.setPen(color);
        const QString shown = elide ? metrics.elidedText(value, Qt::ElideRight, width) : value;
        painter.drawText(QRect(x, y, elide ? width : std::max(width, 4096), lineHeight),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    };
    const IconRects icons = iconRects(row);

    if (column == 0) {
        int left = cell.left();
        if (const CImageEx* remove = m_pictures.removeIcons()[CSkinListPictures::Normal]) {
            if (showRemove)
                paintIcon(painter, m_pictures.removeIcons(), icons.remove, false);
            left += remove->width();
        }
        paintIcon(painter, m_pictures.sourceIcons(), icons.source, false);
        left += (m_pictures.sourceIcons()[CSkinListPictures::Normal]
                        ? m_pictures.sourceIcons()[CSkinListPictures::Normal]->width()
                        : 0)
            + 8;
        drawLine(normalTextColor(), left, top,
            std::min(fileNameMaxWidth, std::max(0, cell.right() + 1 - left)), text(0), true);
        drawLine(greyTextColor(), left, top + 20, 0,
            text(pageCountColumn) + QStringLiteral(" Pages,") + text(fileSizeColumn), false);
        const QString indicator = text(indicatorColumn);
        if (indicator.endsWith('%')) {
            const int percent = indicator.chopped(1).trimmed().toInt();
            if (percent >= 1)
                paintProgress(painter, left, top, percent);
        }
        return;
    }
    if (column == pageRangeColumn) {
        if (const CImageEx* status = statusImageFor(text(statusColumn)))
            status->draw(painter, cell.left() - 16, top);
        drawLine(greyTextColor(), cell.left(), top, std::max(0, cell.width()),
            text(pageRangeColumn), true);
        return;
    }
    if (column == statusColumn) {
        drawLine(greyTextColor(), cell.left(), top, 0, text(statusColumn), false);
        const bool noOutput = text(outputPathColumn).isEmpty();
        if (const IconSet* output = outputIconsFor(row))
            paintIcon(painter, *output, icons.output, noOutput);
        paintIcon(painter, m_pictures.revealIcons(), icons.reveal, noOutput);
        return;
    }
    // "100%" is a little wider than its narrow column: the percentage is never cut short.
    const bool elide = column != indicatorColumn;
    drawLine(greyTextColor(), cell.left(), top, std::max(0, cell.width()), text(column), elide);
}

// ---------------------------------------------------------------- mouse

void CSkinListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    m_mousePos = event->position().toPoint();
    m_hoverRow = hitTest(m_mousePos);
    m_mouseOutside = m_hoverRow < 0;
    update();
}

void CSkinListCtrl::leaveEvent(QEvent*)
{
    m_hoverRow = -1;
    m_mouseOutside = true;
    update();
}

void CSkinListCtrl::handleIconClick(const QPoint& point)
{
    for (int row = 0; row < itemCount(); ++row) {
        const IconRects icons = iconRects(row);
        if (icons.remove.contains(point)) {
            sendWindowMessage(m_owner, UM_DELETE_ROW, row);
            return;
        }
        if (icons.source.contains(point)) {
            sendWindowMessage(m_owner, UM_OPEN_PATH, 0, 0, itemText(row, sourcePathColumn));
            return;
        }
        if (icons.output.contains(point)) {
            sendWindowMessage(m_owner, UM_OPEN_PATH, 0, 0, itemText(row, outputPathColumn));
            return;
        }
        if (icons.reveal.contains(point)) {
            sendWindowMessage(m_owner, UM_OPEN_PATH, 0, 1, itemText(row, outputPathColumn));
            return;
        }
    }
}

void CSkinListCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    m_mousePos = point;
    m_mouseOutside = hitTest(point) < 0;
    if (event->button() == Qt::LeftButton) {
        m_buttonDown = true;
        handleIconClick(point);
        update();
        const int row = hitTest(point);
        if (row >= 0 && (event->modifiers() & Qt::ControlModifier)) {
            setItemSelected(row, !isItemSelected(row));
        } else if (row >= 0 && (event->modifiers() & Qt::ShiftModifier) && m_anchorRow >= 0) {
            const int from = std::min(m_anchorRow, row), to = std::max(m_anchorRow, row);
            for (int index = 0; index < itemCount(); ++index)
                m_rows[index].selected = index >= from && index <= to;
        } else {
            selectOnly(row);
            m_anchorRow = row;
        }
        if (row >= 0)
            m_focusRow = row;
        update();
        emit clicked(row);
        return;
    }
    if (event->button() == Qt::RightButton) {
        const int row = hitTest(point);
        if (row < 0 || !isItemSelected(row))
            selectOnly(row);
        if (row >= 0)
            m_focusRow = m_anchorRow = row;
        update();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CSkinListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_buttonDown = false;
        update();
        return;
    }
    if (event->button() == Qt::RightButton) {
        // The menu opens when the button comes up, so that releasing it cannot pick an item.
        const QPoint point = event->position().toPoint();
        emit rightClicked(hitTest(point), event->globalPosition().toPoint());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CSkinListCtrl::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        setTopIndex(m_topIndex - steps * 2);
    event->accept();
}

} // namespace sw
