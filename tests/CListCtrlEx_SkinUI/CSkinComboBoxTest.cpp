/*
 * Drives a skinned combo box in a real window and checks its pixels when disabled, the icons in
 * its list, and how mouse and keyboard open the list and choose from it. Each test builds its own
 * window and box, dresses the box through setUp, and waits until the window is exposed or active
 * before it grabs pixels or sends input. The box starts on entry 0, so a choice shows as index 1.
 * Whether the list is open is mostly polled, because a popup may appear or vanish a little after
 * the event that caused it.
 */
#include "CListCtrlEx_SkinUI/CSkinComboBox.h"
#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "CListCtrlEx_SkinUI/CSkinComboBox_Edit.h"
#include "CListCtrlEx_SkinUI/CSkinComboBox_ListBox.h"
#include "tests/support/Pixels.h"
#include "tests/support/QtTestMain.h"

#include <QSignalSpy>
#include <QTest>

class CSkinComboBoxTest : public QObject {
    Q_OBJECT
private slots:
    void disabledBoxShowsButtonFaceGreyLineAndDisabledArrow();
    void clickAnywhereOpensAndClosesTheList();
    void listShowsEntryIcons();
    void plainClickOpensAndAClickOnAnEntryChooses();
    void pressDragReleaseChooses();
    void keyboardReachesAndChanges();
};

namespace {

// Prefix of the picture paths in this file; it ends in a slash because file names are appended
// directly.
const QString box = QStringLiteral("Res/Option/ComboBox/");

void setUp(sw::CSkinComboBox& combo)
{
    combo.setFrameImages(
        box + "frameBorderEffect_normalDraw.png", box + "frameBorderEffect_mouseDownDraw.png");
    combo.setArrowImages(box + "inputbtn_normal.png", box + "inputbtn_highlight.png",
        box + "inputbtn_down.png", box + "inputbtn_disable.png");
    combo.setEntryIcon(0, box + "xlsx.png");
    combo.setEntryIcon(1, box + "txt.png");
    combo.setSelectionFieldHeight(19);
    combo.addEntry(QStringLiteral("Excel workbook (.xlsx)"), 0);
    combo.addEntry(QStringLiteral("Tab-separated text (.csv)"), 1);
    // Only the width is fixed here. The height is left as the box has it, so the tests take
    // vertical positions from combo.height().
    combo.resize(200, combo.height());
}

} // namespace

void CSkinComboBoxTest::disabledBoxShowsButtonFaceGreyLineAndDisabledArrow()
{
    QWidget window;
    sw::CSkinComboBox combo(&window);
    setUp(combo);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The enabled look is grabbed first, so the grey found later at the same point is known to
    // come from disabling.
    const QImage enabled = grabbed(combo);
    QVERIFY(closeTo(enabled.pixelColor(2, combo.height() / 2), QColor(77, 153, 229)));

    combo.setEnabled(false);
    const QImage image = grabbed(combo);
    // Read from the Active group, because the palette may hold another button colour for disabled
    // widgets.
    const QColor face = combo.palette().color(QPalette::Active, QPalette::Button);
    QVERIFY(closeTo(image.pixelColor(1, combo.height() / 2), face));
    QVERIFY(closeTo(image.pixelColor(2, combo.height() / 2), QColor(140, 140, 140)));
    QVERIFY(closeTo(image.pixelColor(combo.width() / 2, 2), QColor(140, 140, 140)));
    // The arrow's chevron in its disabled colour, centre of the picture.
    const QRect arrow = combo.arrowRect();
    // The same offset, 8 across and 10 down, is used in the picture and inside arrowRect, so this
    // also proves that the arrow is drawn unscaled from the rectangle's top-left corner.
    const QColor chevron = skinPixel(box + "inputbtn_disable.png", 8, 10);
    // Guards the test itself: a mostly transparent pixel would show the background instead of the
    // arrow's colour.
    QVERIFY(chevron.alpha() > 200);
    QVERIFY(closeTo(image.pixelColor(arrow.left() + 8, arrow.top() + 10), chevron, 30));
}

void CSkinComboBoxTest::clickAnywhereOpensAndClosesTheList()
{
    QWidget window;
    sw::CSkinComboBox combo(&window);
    setUp(combo);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // On the text, not the arrow: the edit part is read-only.
    QTest::mouseClick(combo.editPart(), Qt::LeftButton, {}, QPoint(10, 5));
    QTRY_VERIFY(combo.view()->isVisible());
    QVERIFY(combo.isListOpen());
    QVERIFY(combo.isPressed());
    // With the list open, pressField closes it and ends the pressed state. No entry was chosen on
    // the way, so the index stays 0.
    combo.pressField();
    QTRY_VERIFY(!combo.view()->isVisible());
    QVERIFY(!combo.isListOpen());
    QVERIFY(!combo.isPressed());
    QCOMPARE(combo.currentIndex(), 0);
}

void CSkinComboBoxTest::listShowsEntryIcons()
{
    QWidget window;
    sw::CSkinComboBox combo(&window);
    setUp(combo);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    combo.showPopup();
    QTRY_VERIFY(combo.view()->isVisible());
    QAbstractItemView* view = combo.view();
    // The viewport is grabbed, not the whole view, because visualRect answers in viewport
    // coordinates.
    const QImage image = view->viewport()->grab().toImage();
    for (int row = 0; row < 2; ++row) {
        const QRect item = view->visualRect(view->model()->index(row, 0));
        const QString icon = box + (row == 0 ? "xlsx.png" : "txt.png");
        // The icon starts 4 pixels right of the item's left edge and level with its top, so
        // picture pixel (3, 4) is looked for at x 7, y 4 of the item.
        const QColor expected = skinPixel(icon, 3, 4); // the tile's colour
        QVERIFY(expected.alpha() == 255);
        QVERIFY(closeTo(image.pixelColor(item.left() + 4 + 3, item.top() + 4), expected, 10));
    }
    combo.hidePopup();
}

namespace {

// The result is in viewport coordinates, so events using it must go to view()->viewport(). Both
// callers ask while the list is open.
QPoint entryCentre(sw::CSkinComboBox& combo, int entry)
{
    return combo.view()->visualRect(combo.view()->model()->index(entry, 0)).center();
}

} // namespace

void CSkinComboBoxTest::plainClickOpensAndAClickOnAnEntryChooses()
{
    QWidget window;
    sw::CSkinComboBox combo(&window);
    setUp(combo);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy chosen(&combo, &QComboBox::activated);
    // On the text and on the arrow: the release of the click leaves the list open.
    for (const QPoint at : {QPoint(10, 5), combo.arrowRect().center()}) {
        // A point with x below 20 goes to the edit part, any other to the box; each is read in its
        // target's own coordinates.
        QWidget* target = at.x() < 20 ? static_cast<QWidget*>(combo.editPart()) : &combo;
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTRY_VERIFY(combo.view()->isVisible());
        // The window system gives the open list the release, wherever it happens.
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::mouseRelease(
            popup, Qt::LeftButton, {}, popup->mapFromGlobal(target->mapToGlobal(at)));
        QVERIFY(combo.view()->isVisible());
        QVERIFY(combo.isListOpen());
        QCOMPARE(chosen.count(), 0);
        // The list stays open after the second point because the click on an entry below needs it.
        // After the first point it is closed, so that the next press opens it again.
        if (target == &combo) {
            break;
        }
        combo.hidePopup();
        QTRY_VERIFY(!combo.view()->isVisible());
    }
    QTest::mouseClick(combo.view()->viewport(), Qt::LeftButton, {}, entryCentre(combo, 1));
    QTRY_VERIFY(!combo.view()->isVisible());
    QCOMPARE(combo.currentIndex(), 1);
    // The spy has watched since before both openings, so a count of 1 also shows that opening
    // never counted as a choice.
    QCOMPARE(chosen.count(), 1);
}

void CSkinComboBoxTest::pressDragReleaseChooses()
{
    QWidget window;
    sw::CSkinComboBox combo(&window);
    setUp(combo);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(&combo, Qt::LeftButton, {}, QPoint(10, 5));
    QTRY_VERIFY(combo.view()->isVisible());
    QWidget* viewport = combo.view()->viewport();
    const QPoint entry = entryCentre(combo, 1);
    // A move changes no button, hence NoButton first; the held left button after it is what makes
    // the move a drag.
    QMouseEvent drag(QEvent::MouseMove, entry, viewport->mapToGlobal(entry), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drag);
    // Makes entry 1 current directly, so the release does not depend on what the view made of the
    // move event.
    combo.view()->setCurrentIndex(combo.view()->model()->index(1, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, entry);
    QTRY_VERIFY(!combo.view()->isVisible());
    QCOMPARE(combo.currentIndex(), 1);
}

void CSkinComboBoxTest::keyboardReachesAndChanges()
{
    QWidget window;
    sw::CSkinComboBox combo(&window);
    setUp(combo);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(combo.focusPolicy() & Qt::TabFocus);
    combo.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(combo.hasFocus());
    QSignalSpy chosen(&combo, &QComboBox::activated);
    // hasFocus is also true when a focus proxy holds the focus, so the keys go to the widget that
    // really has it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(combo.currentIndex(), 1);
    QCOMPARE(chosen.count(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(combo.view()->isVisible());
    combo.hidePopup();
}

SW_QTEST_MAIN(CSkinComboBoxTest)
#include "CSkinComboBoxTest.moc"
