/*
 * Checks a popup menu drawn from pictures: the measured sizes, the highlighted look and the
 * command sent by a click. fill gives every menu the same three items, two texts with a separator
 * between them, and popup then returns the window that shows them. Their heights of 24, 3 and 24
 * put the items at y 0, 24 and 27, and the pixel and click positions are built on these numbers.
 */
#include "CListCtrlEx_SkinUI/CSkinMenu.h"
#include "CListCtrlEx_SkinUI/CSkinMenuWindow.h"
#include "tests/support/Pixels.h"
#include "tests/support/QtTestMain.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

class CSkinMenuTest : public QObject {
    Q_OBJECT
private slots:
    void itemsMeasureAndWindowHasNoBorder();
    void highlightedItemPaintsHighlightPicture();
    void clickOnItemTriggersItsCommand();
};

namespace {

// The separator takes an index of its own, so the second text is item 2.
void fill(sw::CSkinMenu& menu)
{
    const QString base = QStringLiteral("Res/ListCtrl/Menu/");
    menu.addString(32780, QStringLiteral("Delete"), base + "delete.png");
    menu.addSeparator();
    menu.addString(32781, QStringLiteral("Open Sourece File"), base + "pdf.png");
    menu.setImages(base + "menu_left_bg.png", base + "menu_right_bg.png",
        base + "menu_selected.png", base + "menu_separtor.png");
}

} // namespace

void CSkinMenuTest::itemsMeasureAndWindowHasNoBorder()
{
    sw::CSkinMenu menu;
    fill(menu);
    const QFontMetrics metrics(menu.skinFont());
    // Measured with the menu's own font, so the expected width holds whatever font the platform
    // supplies; 37 is added to the text.
    QCOMPARE(menu.itemSize(0), QSize(metrics.horizontalAdvance("Delete") + 37, 24));
    QCOMPARE(menu.itemSize(1).height(), 3);
    // The longer text sets the width for the whole window, and item 2 is as wide as the window.
    const int widest = metrics.horizontalAdvance("Open Sourece File") + 37;
    QCOMPARE(menu.windowSize(), QSize(widest, 24 + 3 + 24));

    sw::CSkinMenuWindow* window = menu.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), menu.windowSize());
    QCOMPARE(window->itemRect(2), QRect(0, 27, widest, 24));
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    window->close();
}

void CSkinMenuTest::highlightedItemPaintsHighlightPicture()
{
    sw::CSkinMenu menu;
    fill(menu);
    sw::CSkinMenuWindow* window = menu.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QColor strip = skinPixel("Res/ListCtrl/Menu/menu_left_bg.png", 10, 12);
    const QColor lit = skinPixel("Res/ListCtrl/Menu/menu_selected.png", 12, 12);
    const int textX = 40;
    QVERIFY(closeTo(grabbed(*window).pixelColor(4, 3), strip));
    window->setHighlightedItem(2);
    const QImage image = grabbed(*window);
    // Looks at x 30, y 31, which is 4 pixels below the top of item 2.
    QVERIFY(closeTo(image.pixelColor(textX - 10, 27 + 4), lit));
    QVERIFY(closeTo(image.pixelColor(4, 3), strip)); // the other item keeps its look
    // The separator shows its line in the middle row.
    QVERIFY(
        closeTo(image.pixelColor(60, 25), skinPixel("Res/ListCtrl/Menu/menu_separtor.png", 10, 1)));
    window->close();
}

void CSkinMenuTest::clickOnItemTriggersItsCommand()
{
    sw::CSkinMenu menu;
    fill(menu);
    QSignalSpy triggered(&menu, &sw::CSkinMenu::triggered);
    sw::CSkinMenuWindow* window = menu.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The separator covers y 24 to 26, so y 25 hits it; it has no command to send.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(40, 25)); // the separator
    QCOMPARE(triggered.count(), 0);
    QTest::mouseClick(window, Qt::LeftButton, {}, window->itemRect(2).center());
    QCOMPARE(triggered.count(), 1);
    // The signal carries the command number given to addString, not the item's index.
    QCOMPARE(triggered.at(0).at(0).toInt(), 32781);
    // Asks the menu instead of using the old window pointer, which may no longer be valid once the
    // click has closed the window.
    QTRY_VERIFY(!menu.window());
}

SW_QTEST_MAIN(CSkinMenuTest)
#include "CSkinMenuTest.moc"
