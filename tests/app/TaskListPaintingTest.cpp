#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "convert/TaskStore.h"
#include "tests/app/Fixture.h"
#include "tests/app/WindowTestMain.h"

#include <QPainter>
#include <QTest>

class TaskListPaintingTest : public QObject {
    Q_OBJECT
private slots:
    void removeIconShowsOnlyOnTheHoverRow();
    void progressBar_data();
    void progressBar();
    void statusIcon_data();
    void statusIcon();
    void fileIconsOpenAndRevealPaths();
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

QRect statusIconRect(sw::CSkinListCtrl& list, int row)
{
    const QRect cell = list.subItemRect(row, TC::PageRange);
    return QRect(cell.left() + 5 - 16, cell.top() + list.textTop(), 16, 16);
}

int textLeft(sw::CSkinListCtrl& list, int row)
{
    const QRect source = list.iconRects(row).source;
    return source.left() - 2 + source.width() + 8;
}

} // namespace

void TaskListPaintingTest::removeIconShowsOnlyOnTheHoverRow()
{
    MainWindowFixture fixture;
    twoPlainRows(fixture);
    sw::CSkinListCtrl& list = fixture.list();
    const QColor cross = skinPixel("Res/ListCtrl/remove/normal.png", 8, 8);
    QCOMPARE(cross.alpha(), 255);
    for (int hover = 0; hover < 2; ++hover) {
        QTest::mouseMove(&list, QPoint(200, hover * list.rowHeight() + 45));
        QCOMPARE(list.hoverRow(), hover);
        const QImage image = grabbed(list);
        for (int row = 0; row < 2; ++row) {
            const QColor centre = image.pixelColor(list.iconRects(row).remove.center());
            QVERIFY(closeTo(centre, row == hover ? cross : QColor(Qt::white)));
        }
    }
    QTest::mouseMove(&list, QPoint(200, 3 * list.rowHeight()));
    QCOMPARE(list.hoverRow(), -1);
    const QImage image = grabbed(list);
    QVERIFY(closeTo(image.pixelColor(list.iconRects(0).remove.center()), Qt::white));
}

void TaskListPaintingTest::progressBar_data()
{
    QTest::addColumn<QString>("indicator");
    QTest::addColumn<int>("filled"); // pixels of the 250-pixel bar; -1: no bar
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
    list.setItemText(1, TC::Indicator, indicator);
    const QImage image = grabbed(list);
    const int left = textLeft(list, 1) + 130;
    const int middle = list.subItemRect(1, 0).top() + list.textTop() + 23 + 5;
    const QColor green(153, 223, 152), blue(182, 224, 254);
    if (filled < 0) {
        for (int x = left + 2; x < left + 248; x += 7)
            QVERIFY(image.pixelColor(x, middle) != blue && image.pixelColor(x, middle) != green);
        return;
    }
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
    fixture.window().animationFrame() = frame;
    const QImage painted = grabbed(list).copy(statusIconRect(list, 0));

    QImage expected(16, 16, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.drawImage(0, 0, QImage(fixture.window().moduleFolder() + picture));
    painter.end();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            QVERIFY2(closeTo(painted.pixelColor(x, y), expected.pixelColor(x, y), 3),
                qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
}

void TaskListPaintingTest::fileIconsOpenAndRevealPaths()
{
    MainWindowFixture fixture;
    twoPlainRows(fixture);
    sw::CSkinListCtrl& list = fixture.list();
    const QString source = list.itemText(1, TC::File);
    const auto icons = list.iconRects(1);

    QTest::mouseClick(&list, Qt::LeftButton, {}, icons.source.center());
    QTest::mouseClick(&list, Qt::LeftButton, {}, icons.output.center()); // disabled: no output
    QTest::mouseClick(&list, Qt::LeftButton, {}, icons.reveal.center());
    QCOMPARE(fixture.shell.calls, QStringList({"open " + source}));

    list.setItemText(1, TC::File_dst, QStringLiteral("/out/b_20250101120000.xlsx"));
    QTest::mouseClick(&list, Qt::LeftButton, {}, icons.output.center());
    QTest::mouseClick(&list, Qt::LeftButton, {}, icons.reveal.center());
    QCOMPARE(fixture.shell.calls,
        QStringList({"open " + source, "open /out/b_20250101120000.xlsx",
            "reveal /out/b_20250101120000.xlsx"}));
    // A csv row has its own output picture at the same place.
    list.setItemText(1, TC::Format, QStringLiteral("txt"));
    QCOMPARE(list.iconRects(1).output, icons.output);
}

SW_WINDOW_TEST_MAIN(TaskListPaintingTest)
#include "TaskListPaintingTest.moc"
