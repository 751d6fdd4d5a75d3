/*
 * Checks what the task list paints, what a click on its icons does and which tooltips it gives,
 * all in a real main window with two PDF rows. A test sets cell texts directly, without converting
 * anything, then grabs the list as an image and compares pixels at places taken from the row
 * painter or worked out from the cells. Clicks end up as lines in the fixture's shell record, and
 * tooltip requests in QToolTip::text(). Many pixels are compared with white, so selection and
 * hover have to be cleared before the grab. The helpers repeat some of the painter's offsets and
 * must change together with its layout.
 */
#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/TaskRowPainter.h"
#include "convert/TaskStore.h"
#include "tests/app/Fixture.h"
#include "tests/app/WindowTestMain.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTest>
#include <QToolTip>

class TaskListPaintingTest : public QObject {
    Q_OBJECT
private slots:
    void removeIconShowsOnlyOnTheHoverRow();
    // Qt Test runs the slot with the _data suffix first, then the plain slot once per row of the
    // table, each time with a new window.
    void progressBar_data();
    void progressBar();
    void statusIcon_data();
    void statusIcon();
    void fileIconsOpenAndRevealPaths();
    void faultsReadAsErrors();
    void longNamesAndIconsExplainThemselves();
};

namespace TC = sw::TaskColumn;

namespace {

// Two rows, nothing selected, the mouse away from the list: every row paints on white.
void twoPlainRows(MainWindowFixture& fixture)
{
    fixture.window().addFiles({fixture.makePdf("a.pdf"), fixture.makePdf("b.pdf")}, false);
    fixture.list().clearSelection();
    QTest::mouseMove(&fixture.window(), QPoint(700, 5));
}

// The rectangles come from the window's own painter, so clicks and pixel checks follow the icons
// when the layout moves.
sw::TaskRowPainter::IconRects iconRects(MainWindowFixture& fixture, int row)
{
    return fixture.window().rowPainter().iconRects(fixture.list(), row);
}

// The picture ends where the cell's text begins, 5 pixels into the page range column, and so hangs
// 11 pixels into the column before it. With the cell's left edge at 300 it covers x 289 to 304.
QRect statusIconRect(sw::CSkinListCtrl& list, int row)
{
    const QRect cell = list.subItemRect(row, TC::PageRange);
    return QRect(cell.left() + 5 - 16, cell.top() + list.textTop(), 16, 16);
}

// The text starts 8 pixels after the source icon's width, counted from 2 pixels left of that icon.
// An icon at x 30 that is 24 wide gives 30 - 2 + 24 + 8 = 60.
int textLeft(MainWindowFixture& fixture, int row)
{
    const QRect source = iconRects(fixture, row).source;
    return source.left() - 2 + source.width() + 8;
}

} // namespace

void TaskListPaintingTest::removeIconShowsOnlyOnTheHoverRow()
{
    MainWindowFixture fixture;
    twoPlainRows(fixture);
    sw::CSkinListCtrl& list = fixture.list();
    const QColor cross = skinPixel("Res/ListCtrl/remove/normal.png", 8, 8);
    // Only an opaque pixel reaches the list in its own colour; a translucent one would be blended
    // with the row behind it and could not be compared directly.
    QCOMPARE(cross.alpha(), 255);
    for (int hover = 0; hover < 2; ++hover) {
        QTest::mouseMove(&list, QPoint(200, hover * list.rowHeight() + 45));
        QCOMPARE(list.hoverRow(), hover);
        const QImage image = grabbed(list);
        // Both rows are looked at for each hover position, so an icon left behind on the row the
        // mouse has just left fails too.
        for (int row = 0; row < 2; ++row) {
            const QColor centre = image.pixelColor(iconRects(fixture, row).remove.center());
            QVERIFY(closeTo(centre, row == hover ? cross : QColor(Qt::white)));
        }
    }
    // The two rows end at twice the row height, so this point is on the empty part of the list and
    // no row is hovered.
    QTest::mouseMove(&list, QPoint(200, 3 * list.rowHeight()));
    QCOMPARE(list.hoverRow(), -1);
    const QImage image = grabbed(list);
    QVERIFY(closeTo(image.pixelColor(iconRects(fixture, 0).remove.center()), Qt::white));
}

void TaskListPaintingTest::progressBar_data()
{
    QTest::addColumn<QString>("indicator");
    QTest::addColumn<int>("filled"); // pixels of the 250-pixel bar; -1: no bar
    // The filled width is the percentage of 250 with the fraction dropped: 45 % is 112.5 and gives
    // 112, 7 % is 17.5 and gives 17.
    QTest::newRow("45 percent") << "45%" << 112;
    QTest::newRow("7 percent") << "7%" << 17;
    QTest::newRow("full") << "100%" << 250;
    QTest::newRow("0 percent draws nothing") << "0%" << -1;
    QTest::newRow("not a percentage") << "Error Page!" << -1;
}

void TaskListPaintingTest::progressBar()
{
    QFETCH(QString, indicator);
    QFETCH(int, filled);
    MainWindowFixture fixture;
    twoPlainRows(fixture);
    sw::CSkinListCtrl& list = fixture.list();
    // Only row 1 gets the text; row 0 stays as the comparison for the last check.
    list.setItemText(1, TC::Indicator, indicator);
    const QImage image = grabbed(list);
    // The bar begins 130 pixels right of the text's left edge. Its sampling line is 23 pixels
    // below the text's top plus 5 more, to get inside the bar.
    const int left = textLeft(fixture, 1) + 130;
    const int middle = list.subItemRect(1, 0).top() + list.textTop() + 23 + 5;
    const QColor green(153, 223, 152), blue(182, 224, 254);
    if (filled < 0) {
        // Samples every seventh pixel from 2 to 247 along the place of the bar; neither the fill's
        // nor the track's colour may turn up.
        for (int x = left + 2; x < left + 248; x += 7) {
            QVERIFY(image.pixelColor(x, middle) != blue && image.pixelColor(x, middle) != green);
        }
        return;
    }
    // For 7 %, filled is 17: green is expected at offsets 4 and 15, the grey edge at 16 and blue
    // at 18. A full bar has no edge or track inside it, so those checks are left out at 250.
    QVERIFY(closeTo(image.pixelColor(left + 4, middle), green));
    QVERIFY(closeTo(image.pixelColor(left + filled - 2, middle), green));
    if (filled < 250) {
        // The filled part's edge is its last pixel column; the track goes on in blue.
        QVERIFY(closeTo(image.pixelColor(left + filled - 1, middle), QColor(200, 200, 200), 10));
        QVERIFY(closeTo(image.pixelColor(left + filled + 1, middle), blue));
        QVERIFY(closeTo(image.pixelColor(left + 245, middle), blue));
    }
    // Outline in grey at the ends; white beyond the bar.
    QVERIFY(closeTo(image.pixelColor(left, middle), QColor(200, 200, 200), 40));
    QVERIFY(closeTo(image.pixelColor(left + 252, middle), Qt::white));
    // The other row has no bar.
    QVERIFY(closeTo(image.pixelColor(left + 4, middle - list.rowHeight()), Qt::white));
}

void TaskListPaintingTest::statusIcon_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("picture");
    const QString base = QStringLiteral("Res/ListCtrl/status/");
    QTest::newRow("ready") << "Ready!" << 0 << base + "waiting.png";
    QTest::newRow("success") << "Success!" << 0 << base + "success.png";
    QTest::newRow("start failed") << "Init err!" << 0 << base + "failure.png";
    // While converting, the frame number picks the picture, counted from one: frame 0 is 1.png and
    // frame 3 is 4.png.
    QTest::newRow("converting, frame 0") << "Converting" << 0 << base + "1.png";
    QTest::newRow("converting, frame 3") << "Converting" << 3 << base + "4.png";
    QTest::newRow("case and spaces do not matter") << "  SUCCESS!  " << 0 << base + "success.png";
}

void TaskListPaintingTest::statusIcon()
{
    QFETCH(QString, status);
    QFETCH(int, frame);
    QFETCH(QString, picture);
    MainWindowFixture fixture;
    twoPlainRows(fixture);
    sw::CSkinListCtrl& list = fixture.list();
    list.setItemText(0, TC::Status, status);
    // animationFrame() returns a reference, so the test can set the frame itself instead of
    // waiting for the animation to reach it.
    fixture.window().animationFrame() = frame;
    const QImage painted = grabbed(list).copy(statusIconRect(list, 0));

    // The picture is first drawn on white, as the list does on a plain row; its transparent pixels
    // could not be compared with a grabbed image otherwise.
    QImage expected(16, 16, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.drawImage(0, 0, QImage(fixture.window().moduleFolder() + picture));
    // The painter has to finish with the image before its pixels are read.
    painter.end();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            QVERIFY2(closeTo(painted.pixelColor(x, y), expected.pixelColor(x, y), 3),
                qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TaskListPaintingTest::fileIconsOpenAndRevealPaths()
{
    MainWindowFixture fixture;
    twoPlainRows(fixture);
    sw::CSkinListCtrl& list = fixture.list();
    const QString source = list.itemText(1, TC::File);
    // These rectangles are taken before the row has an output and used again afterwards, so they
    // must not depend on the output path.
    const auto icons = iconRects(fixture, 1);

    QTest::mouseClick(&list, Qt::LeftButton, {}, icons.source.center());
    QTest::mouseClick(&list, Qt::LeftButton, {}, icons.output.center()); // disabled: no output
    QTest::mouseClick(&list, Qt::LeftButton, {}, icons.reveal.center());
    // Three clicks but one call: without an output path the output and reveal icons do nothing.
    // The whole list is compared, so an extra call would fail as well.
    QCOMPARE(fixture.shell.calls, QStringList({"open " + source}));

    // No such file is made; the paths only have to arrive in the shell record as they stand in the
    // cell.
    list.setItemText(1, TC::File_dst, QStringLiteral("/out/b_20250101120000.xlsx"));
    QTest::mouseClick(&list, Qt::LeftButton, {}, icons.output.center());
    QTest::mouseClick(&list, Qt::LeftButton, {}, icons.reveal.center());
    // The record is not cleared in between, so the first call still leads the list.
    QCOMPARE(fixture.shell.calls,
        QStringList({"open " + source, "open /out/b_20250101120000.xlsx",
            "reveal /out/b_20250101120000.xlsx"}));
    // A csv row has its own output picture at the same place.
    list.setItemText(1, TC::Format, QStringLiteral("txt"));
    QCOMPARE(iconRects(fixture, 1).output, icons.output);
}

namespace {

// Whether some pixel of the rectangle is in a red that reads as an error.
bool hasErrorInk(const QImage& image, const QRect& area)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // comparisons with <=.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // White and grey fail on green and blue, while a red such as (200, 40, 40) passes. One
            // pixel is enough, because smoothed text has few pixels in its full colour.
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110) {
                return true;
            }
        }
    }
    return false;
}

// Asks the list for its tooltip at a point, as resting the mouse there does.
void askToolTip(sw::CSkinListCtrl& list, const QPoint& point)
{
    QHelpEvent help(QEvent::ToolTip, point, list.mapToGlobal(point));
    // sendEvent() delivers at once, without the delay of a resting mouse, and does not take
    // ownership, so the event can live on the stack.
    QCoreApplication::sendEvent(&list, &help);
}

} // namespace

void TaskListPaintingTest::faultsReadAsErrors()
{
    MainWindowFixture fixture;
    twoPlainRows(fixture);
    sw::CSkinListCtrl& list = fixture.list();
    const auto textOf = [&](int row, int column) {
        const QRect cell = list.subItemRect(row, column);
        // The strip starts just right of the status picture, so red in that picture cannot be
        // taken for red text.
        return QRect(cell.left() + 5, cell.top() + list.textTop(), 60, 12);
    };
    const sw::TaskRowPainter& painter = fixture.window().rowPainter();
    const auto lines
        = [&](int row) { return painter.textRects(list, row, iconRects(fixture, row)); };
    QImage image = grabbed(list);
    // Without this look at the untouched rows, red found later would not prove that the fault
    // caused it.
    QVERIFY(!hasErrorInk(image, lines(0).status));
    QVERIFY(!hasErrorInk(image, textOf(0, TC::PageRange)));

    // A failed task says why on its second line and, whole, in its tooltip.
    const QString why
        = QStringLiteral("cannot write to /proc/nope/a.xlsx: No such file or directory");
    list.setItemText(0, TC::Status, QStringLiteral("Init err!"));
    list.setItemText(0, TC::Reason, why);
    // The second row gets a fault of another kind: its page range must turn red while its status
    // line does not.
    list.setItemText(1, TC::PageRange, QStringLiteral("Error Page!"));
    image = grabbed(list);
    QVERIFY(hasErrorInk(image, lines(0).status));
    QVERIFY(hasErrorInk(image, lines(0).reason));
    QVERIFY(hasErrorInk(image, textOf(1, TC::PageRange)));
    QVERIFY(!hasErrorInk(image, lines(1).status));
    askToolTip(list, lines(0).reason.topLeft() + QPoint(3, 3));
    QTRY_COMPARE(QToolTip::text(), "Failed: " + why);
    // The status line must give the same full explanation as the reason line, so it does not
    // matter which of them the mouse rests on.
    askToolTip(list, lines(0).status.topLeft() + QPoint(3, 3));
    QTRY_COMPARE(QToolTip::text(), "Failed: " + why);
}

void TaskListPaintingTest::longNamesAndIconsExplainThemselves()
{
    MainWindowFixture fixture;
    // Sixty of the widest letters overflow the 200 pixels; the font measurement below confirms
    // that before any pixel is read.
    const QString longName = QString(60, QChar('W')) + QStringLiteral(".pdf");
    fixture.window().addFiles({fixture.makePdf("short.pdf"), fixture.makePdf(longName)}, false);
    sw::CSkinListCtrl& list = fixture.list();
    const int nameTop = list.subItemRect(1, 0).top() + list.textTop() + 5;
    const int nameLeft = textLeft(fixture, 1);

    // The long name stops within its 200 pixels (with its ellipsis) and shows whole on hover.
    QVERIFY(QFontMetrics(list.skinFont()).horizontalAdvance(longName) > 200);
    // The scan below counts every pixel that is not white as ink, so a selected or hovered row
    // would spoil it.
    list.clearSelection();
    QTest::mouseMove(&fixture.window(), QPoint(700, 5));
    const QImage image = grabbed(list);
    bool inkBefore = false, inkAfter = false;
    // Thirteen pixel rows around the name are scanned. With nameLeft at 60, ink must appear
    // somewhere in x 210 to 259, which shows that the name uses its space, and nowhere from 261
    // on.
    for (int y = nameTop - 5; y < nameTop + 8; ++y) {
        for (int x = nameLeft + 150; x < nameLeft + 200; ++x) {
            inkBefore |= image.pixelColor(x, y) != Qt::white;
        }
        // Up to the status picture, which hangs into the name's column.
        for (int x = nameLeft + 201; x < list.subItemRect(1, TC::PageRange).left() + 5 - 16; ++x) {
            inkAfter |= image.pixelColor(x, y) != Qt::white;
        }
    }
    QVERIFY(inkBefore);
    QVERIFY(!inkAfter);
    askToolTip(list, QPoint(nameLeft + 100, nameTop));
    QTRY_COMPARE(QToolTip::text(), longName);
    // A name that fits has none.
    askToolTip(list, QPoint(textLeft(fixture, 0) + 10, nameTop - list.rowHeight()));
    // QToolTip hides after a short delay, so the old text may still be there at first and the
    // comparison is repeated until it has gone.
    QTRY_COMPARE(QToolTip::text(), QString());

    const auto icons = iconRects(fixture, 1);
    // The remove icon exists only on the hovered row, so the mouse has to be there before the
    // tooltip is asked for.
    QTest::mouseMove(&list, icons.remove.center());
    askToolTip(list, icons.remove.center());
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Remove this task"));
    askToolTip(list, icons.source.center());
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Open the PDF"));
    askToolTip(list, icons.output.center());
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("No converted file yet"));
    // The same icon explains itself differently once the row has an output path, so it is asked
    // before and after this change.
    list.setItemText(1, TC::File_dst, QStringLiteral("/out/w.xlsx"));
    askToolTip(list, icons.output.center());
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Open the converted file"));
    askToolTip(list, icons.reveal.center());
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Show the converted file in its folder"));
}

// The temporary home is made before the QApplication and, being destroyed in reverse order, is
// removed after it.
SW_WINDOW_TEST_MAIN(TaskListPaintingTest)
#include "TaskListPaintingTest.moc"
