#include "CListCtrlEx_SkinUI/CSkinComboBox.h"
#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "CListCtrlEx_SkinUI/CSkinComboBox_Edit.h"
#include "CListCtrlEx_SkinUI/CSkinComboBox_ListBox.h"
#include "tests/support/Pixels.h"
#include "tests/support/QtTestMain.h"

#include <QTest>

class CSkinComboBoxTest : public QObject {
    Q_OBJECT
private slots:
    void disabledBoxShowsButtonFaceGreyLineAndDisabledArrow();
    void clickAnywhereOpensAndClosesTheList();
    void listShowsEntryIcons();
};

namespace {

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
    combo.addEntry(QStringLiteral("Micorsoft Excel(.xlsx)"), 0);
    combo.addEntry(QStringLiteral("Micorsoft Text(.csv)"), 1);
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

    const QImage enabled = grabbed(combo);
    QVERIFY(closeTo(enabled.pixelColor(2, combo.height() / 2), QColor(77, 153, 229)));

    combo.setEnabled(false);
    const QImage image = grabbed(combo);
    const QColor face = combo.palette().color(QPalette::Active, QPalette::Button);
    QVERIFY(closeTo(image.pixelColor(1, combo.height() / 2), face));
    QVERIFY(closeTo(image.pixelColor(2, combo.height() / 2), QColor(140, 140, 140)));
    QVERIFY(closeTo(image.pixelColor(combo.width() / 2, 2), QColor(140, 140, 140)));
    // The arrow's chevron in its disabled colour, centre of the picture.
    const QRect arrow = combo.arrowRect();
    const QColor chevron = skinPixel(box + "inputbtn_disable.png", 8, 10);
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
    const QImage image = view->viewport()->grab().toImage();
    for (int row = 0; row < 2; ++row) {
        const QRect item = view->visualRect(view->model()->index(row, 0));
        const QString icon = box + (row == 0 ? "xlsx.png" : "txt.png");
        const QColor expected = skinPixel(icon, 3, 4); // the tile's colour
        QVERIFY(expected.alpha() == 255);
        QVERIFY(closeTo(image.pixelColor(item.left() + 4 + 3, item.top() + 4), expected, 10));
    }
    combo.hidePopup();
}

SW_QTEST_MAIN(CSkinComboBoxTest)
#include "CSkinComboBoxTest.moc"
