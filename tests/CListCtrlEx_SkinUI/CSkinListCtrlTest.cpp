/*
 * Sends mouse, wheel and key events to a row list and checks selection, hot spots, scrolling and
 * column layout. Most tests size the list to 529 x 477, where nine rows fit, and the expected
 * scroll positions follow from that: the highest top row is the row count minus nine.
 * RecordingPainter plays the owner's part in two tests, supplying hot spots and tooltips and
 * noting which rows it was asked to paint. Row indexes count from the start of the list, while
 * mouse points depend on how far it is scrolled.
 */
#include "tests/support/Pixels.h"
#include "tests/support/QtTestMain.h"

#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

class CSkinListCtrlTest : public QObject {
    Q_OBJECT
private slots:
    void clickSelectsAndCtrlOrShiftClickAddsRows();
    void hotSpotActsWhenPressAndReleaseLandOnIt();
    void scrollBarShowsWhenRowsDoNotFit();
    void keyboardMovesSelectsAndAsks();
    void stretchColumnTakesTheRestAndPainterGetsEachRow();
};

namespace {

// A painter with one hot spot per row (id 7, disabled on odd rows) that records what it
// painted and tells its row as the tooltip.
class RecordingPainter : public sw::CSkinListRowPainter {
public:
    // Mutable because paintRow is const. Nothing empties it, so a second paint would append its
    // rows again.
    mutable QList<int> painted;
    void paintRow(QPainter& painter, const sw::CSkinListCtrl& list, int row,
        const sw::CSkinListRowState&) const override
    {
        painted << row;
        // Leaves the bottom 40 pixels of the cell unpainted. The last test looks for black 5
        // pixels below a row's top and white 5 pixels above the row's bottom.
        painter.fillRect(list.subItemRect(row, 0).adjusted(0, 0, 0, -40), Qt::black);
    }
    std::vector<sw::CSkinListHotSpot> hotSpots(
        const sw::CSkinListCtrl& list, int row) const override
    {
        const QRect cell = list.subItemRect(row, 0);
        // The spot covers 10 to 29 in both directions inside the cell, so a click at (20, 20) in
        // the row hits it.
        return {{7, QRect(cell.left() + 10, cell.top() + 10, 20, 20), row % 2 == 0}};
    }
    QString toolTip(const sw::CSkinListCtrl&, int row, const QPoint&) const override
    {
        return QStringLiteral("row %1").arg(row);
    }
};

// Four of the twelve columns have a width: 0, 3, 4 and 6. The zero-width ones still count in the
// numbering, so column 6 is the last one that can be seen.
void addColumns(sw::CSkinListCtrl& list)
{
    const int widths[] = {290, 0, 0, 70, 35, 0, 139, 0, 0, 0, 0, 0};
    for (int column = 0; column < 12; ++column) {
        list.insertColumn(column, QString::number(column), widths[column]);
    }
}

// Appends to whatever is there. The texts start at 0 on each call, so they match the row index
// only when the list was empty.
void addRows(sw::CSkinListCtrl& list, int count)
{
    for (int row = 0; row < count; ++row) {
        list.insertItem(list.itemCount(), QString::number(row));
    }
}

// Valid only for a row in view, as the top row is subtracted: with top row 18, row 20 lies two row
// heights down. The 45 must stay below the row height, or the point falls into the next row.
QPoint inRow(const sw::CSkinListCtrl& list, int row)
{
    return QPoint(150, (row - list.topIndex()) * list.rowHeight() + 45);
}

} // namespace

void CSkinListCtrlTest::clickSelectsAndCtrlOrShiftClickAddsRows()
{
    sw::CSkinListCtrl list;
    addColumns(list);
    list.resize(529, 477);
    addRows(list, 5);
    list.show();
    QSignalSpy clicks(&list, &sw::CSkinListCtrl::clicked);
    QTest::mouseClick(&list, Qt::LeftButton, {}, inRow(list, 1));
    QCOMPARE(list.selectedRows(), QList<int>({1}));
    QTest::mouseClick(&list, Qt::LeftButton, Qt::ControlModifier, inRow(list, 2));
    QCOMPARE(list.selectedRows(), QList<int>({1, 2}));
    QTest::mouseClick(&list, Qt::LeftButton, Qt::ControlModifier, inRow(list, 1));
    QCOMPARE(list.selectedRows(), QList<int>({2}));
    // The Ctrl click that deselected row 1 still left it as the anchor, so Shift spans 1 to 4 and
    // replaces the old selection {2}.
    QTest::mouseClick(&list, Qt::LeftButton, Qt::ShiftModifier, inRow(list, 4));
    QCOMPARE(list.selectedRows(), QList<int>({1, 2, 3, 4}));
    QCOMPARE(list.focusRow(), 4);
    // With five rows, the place of row 6 is empty. A click there clears the selection and still
    // reports a click, with row -1.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(150, 6 * list.rowHeight() + 20));
    QCOMPARE(list.selectedRows(), QList<int>());
    QCOMPARE(clicks.count(), 5);
    QCOMPARE(clicks.at(4).at(0).toInt(), -1);
}

void CSkinListCtrlTest::hotSpotActsWhenPressAndReleaseLandOnIt()
{
    sw::CSkinListCtrl list;
    addColumns(list);
    RecordingPainter painter;
    list.setRowPainter(&painter);
    list.resize(529, 477);
    addRows(list, 2);
    list.show();
    QSignalSpy spots(&list, &sw::CSkinListCtrl::hotSpotClicked);
    const QPoint spot0(20, 20), spot1(20, list.rowHeight() + 20);

    QTest::mouseClick(&list, Qt::LeftButton, {}, spot0);
    QCOMPARE(spots.count(), 1);
    QCOMPARE(spots.at(0), QVariantList({0, 7}));
    // Disabled on row 1; beside the spot; pressed on it but released elsewhere.
    QTest::mouseClick(&list, Qt::LeftButton, {}, spot1);
    QTest::mouseClick(&list, Qt::LeftButton, {}, spot0 + QPoint(40, 0));
    QTest::mousePress(&list, Qt::LeftButton, {}, spot0);
    // The release at y 45 is below the spot, which ends at 29, but still in row 0: staying in the
    // row is not enough.
    QTest::mouseRelease(&list, Qt::LeftButton, {}, spot0 + QPoint(0, 25));
    // Still 1 from the first click, so none of the three attempts above sent the signal.
    QCOMPARE(spots.count(), 1);

    // The painter's tooltip for the row under the mouse.
    QHelpEvent help(QEvent::ToolTip, spot1, list.mapToGlobal(spot1));
    QCoreApplication::sendEvent(&list, &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("row 1"));
}

void CSkinListCtrlTest::scrollBarShowsWhenRowsDoNotFit()
{
    sw::CSkinListCtrl list;
    addColumns(list);
    list.resize(529, 477);
    list.show();
    addRows(list, 9);
    // The limit case: nine rows fill the height exactly and need no bar, so the rows keep the full
    // width.
    QCOMPARE(list.visibleRowCount(), 9);
    QVERIFY(!list.scrollBar()->isVisible());
    QCOMPARE(list.rowWidth(), 529);

    addRows(list, 18);
    QVERIFY(list.scrollBar()->isVisible());
    // The maximum is a top row, not a last row: 27 rows with 9 in view can start at 18 at the
    // latest.
    QCOMPARE(list.scrollBar()->maximum(), 27 - 9);
    QCOMPARE(list.rowWidth(), 529 - list.scrollBar()->width());
    // Row 26 becomes the ninth row in view, so the top row is 26 - 8 = 18.
    list.ensureVisible(26);
    QCOMPARE(list.topIndex(), 18);
    QCOMPARE(list.scrollBar()->value(), 18);
    QCOMPARE(list.hitTest(QPoint(100, 8 * list.rowHeight() + 5)), 26);

    // The wheel and the bar move the rows; the bar follows the list.
    QWheelEvent wheel(QPointF(100, 100), QPointF(list.mapToGlobal(QPoint(100, 100))), QPoint(),
        QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // A positive angle turns the wheel away from the user, towards the first row. How many rows
    // one notch moves is left open.
    QCoreApplication::sendEvent(&list, &wheel);
    QVERIFY(list.topIndex() < 18);
    QCOMPARE(list.scrollBar()->value(), list.topIndex());
    list.scrollBar()->setValue(3);
    QCOMPARE(list.topIndex(), 3);

    // Fewer rows again: the bar goes and the rows start at the top.
    while (list.itemCount() > 5) {
        // Deleting from the end keeps the other indexes unchanged. The top row was 3 before, so it
        // has to return to 0, or rows would be out of reach without a bar.
        list.deleteItem(list.itemCount() - 1);
    }
    QVERIFY(!list.scrollBar()->isVisible());
    QCOMPARE(list.topIndex(), 0);
}

void CSkinListCtrlTest::keyboardMovesSelectsAndAsks()
{
    sw::CSkinListCtrl list;
    addColumns(list);
    list.resize(529, 477);
    addRows(list, 20);
    list.show();
    QVERIFY(list.focusPolicy() & Qt::TabFocus);
    list.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    // The keyboard starts at the first row.
    list.setFocus(Qt::TabFocusReason);
    QCOMPARE(list.focusRow(), 0);
    // The spies start after the focus has arrived, so taking row 0 as the first row is not among
    // the counted moves.
    QSignalSpy moved(&list, &sw::CSkinListCtrl::currentRowChanged);
    QSignalSpy activated(&list, &sw::CSkinListCtrl::activated);
    QSignalSpy deleting(&list, &sw::CSkinListCtrl::deleteRequested);

    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.focusRow(), 1);
    QCOMPARE(list.selectedRows(), QList<int>({1}));
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(list.selectedRows(), QList<int>({1, 2, 3}));
    QTest::keyClick(&list, Qt::Key_End);
    QCOMPARE(list.selectedRows(), QList<int>({19}));
    QCOMPARE(list.topIndex(), 20 - 9);
    // One page is nine rows: from 19 to 10.
    QTest::keyClick(&list, Qt::Key_PageUp);
    QCOMPARE(list.focusRow(), 10);
    QTest::keyClick(&list, Qt::Key_Home);
    QCOMPARE(list.focusRow(), 0);
    QCOMPARE(list.topIndex(), 0);
    // One signal for each of the six movement keys so far, the two with Shift included.
    QCOMPARE(moved.count(), 6);
    QCOMPARE(moved.last().at(0).toInt(), 0);

    // Selecting everything leaves the focus on row 0, which is why Return then reports row 0.
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list.selectedRows().size(), 20);
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 0);
    QTest::keyClick(&list, Qt::Key_Delete);
    QCOMPARE(deleting.count(), 1);
    QCOMPARE(list.itemCount(), 20); // the owner decides
}

void CSkinListCtrlTest::stretchColumnTakesTheRestAndPainterGetsEachRow()
{
    sw::CSkinListCtrl list;
    addColumns(list);
    list.setStretchColumn(0);
    list.resize(700, 477);
    RecordingPainter painter;
    list.setRowPainter(&painter);
    addRows(list, 3);
    // The set width stays 290 although the column is drawn 456 wide; only subItemRect tells the
    // stretched width.
    QCOMPARE(list.columnWidth(0), 290);
    QCOMPARE(list.subItemRect(0, 0).width(), 700 - 70 - 35 - 139);
    // QRect::right is the last pixel inside, so 699 means the columns fill all 700.
    QCOMPARE(list.subItemRect(1, 6).right(), 699);
    const QImage image = grabbed(list);
    // The list was never shown, so the grab is what paints it: each row once, from the top.
    QCOMPARE(painter.painted, QList<int>({0, 1, 2}));
    QVERIFY(closeTo(image.pixelColor(10, list.rowHeight() + 5), Qt::black));
    QVERIFY(closeTo(image.pixelColor(10, list.rowHeight() - 5), Qt::white));
}

SW_QTEST_MAIN(CSkinListCtrlTest)
#include "CSkinListCtrlTest.moc"
