/*
 * Draws a task row and answers what lies under the mouse, both from the same geometry. iconRects()
 * places the icons, textRects() fits the status and reason lines to the left of them, and
 * fileNameLeft() gives the start of the name. paintRow(), hotSpots() and toolTip() each work these
 * out afresh from the list's cells and column positions, so nothing needs updating when columns
 * move. A change to a position belongs in the shared helpers, or drawing, clicks and tooltips
 * drift apart.
 */
#include "app/TaskRowPainter.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/TaskCells.h"
#include "app/TaskTexts.h"
#include "convert/TaskStore.h"

#include <QPainter>

namespace sw {

namespace {

namespace TC = TaskColumn;
using P = TaskListPictures;

// Centres by height only; x is the caller's. A cell with top 10 and height 60 puts a 24 pixel high
// picture at 10 + 18 = 28. A missing picture gives an empty rectangle, which paintIcon() skips and
// which contains no point.
QRect centredIn(const CImageEx* image, int x, const QRect& cell)
{
    if (!image) {
        return {};
    }
    return QRect(
        x, cell.top() + (cell.height() - image->height()) / 2, image->width(), image->height());
}

// The cells the painting compares are read without the spaces around them.
QString trimmedCell(const CSkinListCtrl& list, int row, int column)
{
    return list.itemText(row, column).trimmed();
}

} // namespace

const CImageEx* TaskRowPainter::statusImageFor(TaskStatus status) const
{
    switch (status) {
    case TaskStatus::Done:
        return m_pictures.statusIcon(P::Success);
    case TaskStatus::Failed:
    case TaskStatus::Skipped:
        return m_pictures.statusIcon(P::Failure);
    case TaskStatus::Ready:
    case TaskStatus::Cancelled:
        return m_pictures.statusIcon(P::Waiting);
    case TaskStatus::Converting:
        break;
    }
    // Reached by converting tasks only among the statuses listed. Without a frame source they show
    // frame 0 and stand still.
    return m_pictures.animationFrame(m_frameSource ? m_frameSource->load() : 0);
}

// Sizes come from the Normal pictures, so an icon keeps its place when its hover or pressed
// picture is drawn. The remove icon has its rectangle even while it is not painted.
TaskRowPainter::IconRects TaskRowPainter::iconRects(const CSkinListCtrl& list, int row) const
{
    IconRects rects;
    const QRect first = list.subItemRect(row, TC::FileName);
    int left = first.left() + 5;
    if (const CImageEx* remove = m_pictures.removeIcons()[P::Normal]) {
        rects.remove = centredIn(remove, left, first);
        // With the column at 0 and a remove icon 16 wide, remove lies at 5 and the source icon at
        // 5 + 16 + 2 = 23.
        left += remove->width();
    }
    rects.source = centredIn(m_pictures.sourceIcons()[P::Normal], left + 2, first);

    const QRect status = list.subItemRect(row, TC::Status);
    left = status.left() + 5 + 40;
    const IconSet* output = m_pictures.outputIcons(trimmedCell(list, row, TC::Format));
    if (output && (*output)[P::Normal]) {
        rects.output = centredIn((*output)[P::Normal], left + 25, status);
        // With the status column at 400, left is 445 and the output icon lies at 470. If it is 24
        // wide, left becomes 477 and the reveal icon lies at 502, 8 pixels after it. With no
        // output picture the reveal icon moves up to 470.
        left += (*output)[P::Normal]->width() + 8;
    }
    rects.reveal = centredIn(m_pictures.revealIcons()[P::Normal], left + 25, status);
    return rects;
}

TaskRowPainter::TextRects TaskRowPainter::textRects(
    const CSkinListCtrl& list, int row, const IconRects& icons) const
{
    const int lineHeight = QFontMetrics(list.skinFont()).height();
    const int top = list.subItemRect(row, 0).top() + list.textTop();
    // The status takes the progress column too; both end before the output icons.
    const int iconsLeft = icons.output.isEmpty() ? icons.reveal.left() : icons.output.left();
    // With neither icon, reveal.left() is 0 and the text may run to the column's right edge.
    // Otherwise it stops 6 pixels short: icons at 470 and an Indicator column at 300 give a status
    // line from 305 to 464, 159 wide.
    const int end = iconsLeft > 0 ? iconsLeft - 6 : list.subItemRect(row, TC::Status).right();
    const int statusLeft = list.subItemRect(row, TC::Indicator).left() + 5;
    // The same 130 that paintProgress() adds, so the reason starts where the bar would.
    const int reasonLeft = fileNameLeft(list, row) + 130;
    TextRects rects;
    rects.status = QRect(statusLeft, top, std::max(0, end - statusLeft), lineHeight);
    rects.reason = QRect(reasonLeft, top + 20, std::max(0, end - reasonLeft), lineHeight);
    return rects;
}

int TaskRowPainter::fileNameLeft(const CSkinListCtrl& list, int row) const
{
    int left = list.subItemRect(row, TC::FileName).left() + 5;
    if (const CImageEx* remove = m_pictures.removeIcons()[P::Normal]) {
        left += remove->width();
    }
    if (const CImageEx* source = m_pictures.sourceIcons()[P::Normal]) {
        left += source->width();
    }
    // With a remove icon 16 wide and a source icon 24 wide, the name starts 5 + 16 + 24 + 8 = 53
    // pixels into the column. A picture that is missing takes no room.
    return left + 8;
}

void TaskRowPainter::paintIcon(QPainter& painter, const IconSet& icons, const QRect& where,
    bool disabled, const CSkinListRowState& state) const
{
    if (where.isEmpty()) {
        return;
    }
    const CImageEx* image = nullptr;
    if (disabled) {
        // No fallback for this state: a set without a Disabled picture draws nothing. A missing
        // hover or pressed picture falls back to the normal one.
        image = icons[P::Disabled];
    } else {
        const bool over = where.contains(state.mouse);
        image = over ? icons[state.buttonDown ? P::Pressed : P::Hover] : icons[P::Normal];
        if (!image) {
            image = icons[P::Normal];
        }
    }
    if (image) {
        image->draw(painter, where.left(), where.top());
    }
}

void TaskRowPainter::paintProgress(QPainter& painter, int left, int textTop, int percent) const
{
    const QRectF track(left + 130, textTop + 23, progressWidth, 11);
    // Integer arithmetic, capped at the full width: 50 gives 125 pixels, 33 gives 82, and 150
    // gives 250.
    const qreal filled = progressWidth * std::min(percent, 100) / 100;
    // Saved and restored so that the pen, brush and antialiasing do not carry over to what the row
    // draws next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    painter.setBrush(QColor(182, 224, 254));
    // The half pixel inset centres the one pixel outline on whole pixels, which keeps its straight
    // edges sharp under antialiasing.
    painter.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setBrush(QColor(153, 223, 152));
    painter.drawRoundedRect(
        QRectF(track.left(), track.top(), filled, track.height()).adjusted(0.5, 0.5, -0.5, -0.5), 4,
        4);
    painter.restore();
}

void TaskRowPainter::paintRow(
    QPainter& painter, const CSkinListCtrl& list, int row, const CSkinListRowState& state) const
{
    const QFontMetrics metrics(list.skinFont());
    const int lineHeight = metrics.height();
    const int top = list.subItemRect(row, 0).top() + list.textTop();
    // One line of text from (x, top); elided when it has a width to keep to.
    const auto drawLine = [&](const QColor& colour, int x, int y, int width, const QString& text) {
        painter.setPen(colour);
        // A width of 0 means no limit, so callers with a limited space pass at least 1. Otherwise
        // a column dragged to nothing would let its text run over its neighbours.
        const QString shown = width > 0 ? metrics.elidedText(text, Qt::ElideRight, width) : text;
        painter.drawText(QRect(x, y, width > 0 ? width : 4096, lineHeight),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    };
    const IconRects icons = iconRects(list, row);
    const TaskStatus status = TaskCells::status(list, row);

    // File name column: icons, name, info line and progress.
    const QRect nameCell = list.subItemRect(row, TC::FileName);
    if (state.hovered) {
        paintIcon(painter, m_pictures.removeIcons(), icons.remove, false, state);
    }
    paintIcon(painter, m_pictures.sourceIcons(), icons.source, false, state);
    const int left = fileNameLeft(list, row);
    // QRect::right() is the last pixel inside, hence the + 1. A name starting at 53 in a column
    // 230 wide gets 177 pixels; in one 400 wide it gets the maximum of 200.
    drawLine(list.normalTextColor(), left, top,
        std::max(1, std::min(fileNameMaxWidth, nameCell.right() + 1 - left)),
        list.itemText(row, TC::FileName));
    drawLine(list.greyTextColor(), left, top + 20, 0,
        TaskTexts::infoLine(list.itemText(row, TC::PageCount), list.itemText(row, TC::FileSize)));
    const QString indicator = trimmedCell(list, row, TC::Indicator);
    const QString reason = trimmedCell(list, row, TC::Reason);
    const bool failed = status == TaskStatus::Failed || status == TaskStatus::Skipped;
    const TextRects texts = textRects(list, row, icons);
    // The reason wins over a percentage left in the Indicator cell. A failed task without a reason
    // can still show its bar.
    if (failed && !reason.isEmpty()) {
        // Why, where the progress would show.
        drawLine(errorColour, texts.reason.left(), texts.reason.top(),
            std::max(1, texts.reason.width()), reason);
    } else if (indicator.endsWith('%')) {
        // "45 %" gives 45. Text that is no number gives 0 and draws no bar, so paintProgress()
        // gets at least 1.
        const int percent = indicator.chopped(1).trimmed().toInt();
        if (percent >= 1) {
            paintProgress(painter, left, top, percent);
        }
    }

    // Page range, with the status picture hanging into the column before it.
    const QRect rangeCell = list.subItemRect(row, TC::PageRange).adjusted(5, 0, 0, 0);
    if (const CImageEx* picture = statusImageFor(status)) {
        picture->draw(painter, rangeCell.left() - 16, top);
    }
    // A range that does not fit shows as typed, in the error colour (its tooltip says why).
    const bool rangeRefused = list.itemText(row, TC::PageRange) == TaskTexts::errorPage;
    // A refused range has the marker text in PageRange, while what the user typed is kept in
    // pagerangelegal.
    drawLine(rangeRefused ? errorColour : list.greyTextColor(), rangeCell.left(), top,
        std::max(1, rangeCell.width()),
        rangeRefused ? list.itemText(row, TC::pagerangelegal) : list.itemText(row, TC::PageRange));

    // The status in words, its progress with it.
    drawLine(failed ? errorColour : list.greyTextColor(), texts.status.left(), texts.status.top(),
        std::max(1, texts.status.width()),
        QString::fromStdString(taskStatusText(status, indicator.toStdString())));
    // An empty File_dst cell is what disables both output icons here, and hotSpots() and toolTip()
    // test the same cell.
    const bool noOutput = trimmedCell(list, row, TC::File_dst).isEmpty();
    if (const IconSet* output = m_pictures.outputIcons(trimmedCell(list, row, TC::Format))) {
        paintIcon(painter, *output, icons.output, noOutput, state);
    }
    paintIcon(painter, m_pictures.revealIcons(), icons.reveal, noOutput, state);
}

std::vector<CSkinListHotSpot> TaskRowPainter::hotSpots(const CSkinListCtrl& list, int row) const
{
    // The rectangles paintRow() draws into, so a click lands on the icon seen. The two output
    // spots carry false until File_dst is filled.
    const IconRects icons = iconRects(list, row);
    const bool hasOutput = !trimmedCell(list, row, TC::File_dst).isEmpty();
    return {
        {RemoveTask, icons.remove, true},
        {OpenSource, icons.source, true},
        {OpenOutput, icons.output, hasOutput},
        {RevealOutput, icons.reveal, hasOutput},
    };
}

// The first match wins: icons, then a refused page range, then a failure, then a shortened name.
// An empty string means no tooltip.
QString TaskRowPainter::toolTip(const CSkinListCtrl& list, int row, const QPoint& point) const
{
    const IconRects icons = iconRects(list, row);
    const bool hasOutput = !trimmedCell(list, row, TC::File_dst).isEmpty();
    if (icons.remove.contains(point)) {
        return QStringLiteral("Remove this task");
    }
    if (icons.source.contains(point)) {
        return QStringLiteral("Open the PDF");
    }
    if (icons.output.contains(point)) {
        return hasOutput ? QStringLiteral("Open the converted file")
                         : QStringLiteral("No converted file yet");
    }
    if (icons.reveal.contains(point)) {
        return hasOutput ? QStringLiteral("Show the converted file in its folder")
                         : QStringLiteral("No converted file yet");
    }
    // A refused page range says why.
    const QRect rangeCell = list.subItemRect(row, TC::PageRange).adjusted(5, 0, 0, 0);
    if (rangeCell.contains(point) && list.itemText(row, TC::PageRange) == TaskTexts::errorPage) {
        const QString typed = list.itemText(row, TC::pagerangelegal);
        return QStringLiteral("Page range %1: %2")
            .arg(typed,
                TaskTexts::pageRangeProblem(typed, list.itemText(row, TC::PageCount).toInt()));
    }
    // A status or its reason shows whole.
    const TextRects texts = textRects(list, row, icons);
    if (texts.status.contains(point) || texts.reason.contains(point)) {
        const TaskStatus status = TaskCells::status(list, row);
        const std::string reason = trimmedCell(list, row, TC::Reason).toStdString();
        // For other statuses the search goes on to the file name.
        if (status == TaskStatus::Failed || status == TaskStatus::Skipped) {
            return QString::fromStdString(taskStatusText(status, {}, reason));
        }
    }
    // A name cut short shows whole.
    const QString name = list.itemText(row, TC::FileName);
    const QFontMetrics metrics(list.skinFont());
    const int left = fileNameLeft(list, row);
    // The same width as paintRow() gives the name, so the tooltip appears just when the name is
    // too long for it. Change both together.
    const int width = std::max(
        1, std::min(fileNameMaxWidth, list.subItemRect(row, TC::FileName).right() + 1 - left));
    const QRect nameLine(
        left, list.subItemRect(row, 0).top() + list.textTop(), width, metrics.height());
    if (nameLine.contains(point) && metrics.horizontalAdvance(name) > width) {
        return name;
    }
    return {};
}

} // namespace sw
