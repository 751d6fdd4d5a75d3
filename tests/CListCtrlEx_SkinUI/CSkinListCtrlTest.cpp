#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "platform/WindowMessage.h"
#include "tests/support/Pixels.h"
#include "tests/support/QtTestMain.h"

#include <QSignalSpy>
#include <QTest>

class CSkinListCtrlTest : public QObject {
    Q_OBJECT
private slots:
    void missingPicturesHaveEmptyHitRectanglesAndClicksDoNothing();
    void clickSelectsAndCtrlClickAddsRows();
    void longFileNameIsCutWithEllipsis();
};

namespace {

// Counts the messages a list sends to its owner.
class Owner : public QWidget {
public:
    int messages = 0;
    bool event(QEvent* event) override
    {
        if (event->type() == sw::WindowMessage::eventType()) {
            ++messages;
            return true;
        }
        return QWidget::event(event);
    }
};

void addColumns(sw::CSkinListCtrl& list)
{
    const int widths[] = {290, 0, 0, 70, 35, 0, 139, 0, 0, 0, 0, 0};
    for (int column = 0; column < 12; ++column)
        list.insertColumn(column, QString::number(column), widths[column]);
}

} // namespace

void CSkinListCtrlTest::missingPicturesHaveEmptyHitRectanglesAndClicksDoNothing()
{
    Owner owner;
    sw::CSkinListCtrl list(&owner);
    list.setOwner(&owner);
    addColumns(list);
    list.pictures().setRemoveIcons(
        "Res/None/normal.png", "Res/None/hover.png", "Res/None/down.png");
    list.pictures().setSourceIcons(
        "Res/ListCtrl/pdf/normal.png", "Res/ListCtrl/pdf/hover.png", "Res/ListCtrl/pdf/down.png");
    list.resize(529, 477);
    list.insertItem(0, "a.pdf");
    list.setItemText(0, 7, "/tmp/a.pdf");
    owner.show();

    const auto rects = list.iconRects(0);
    QVERIFY(rects.remove.isEmpty());
    QVERIFY(rects.output.isEmpty());
    QVERIFY(rects.reveal.isEmpty());
    // Without a remove picture the source icon starts where the remove icon would have.
    QCOMPARE(rects.source.left(), 5 + 2);
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(rects.source.left() - 1, 26));
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(440, 26));
    QCOMPARE(owner.messages, 0);
    QTest::mouseClick(&list, Qt::LeftButton, {}, rects.source.center());
    QCOMPARE(owner.messages, 1);
}

void CSkinListCtrlTest::clickSelectsAndCtrlClickAddsRows()
{
    sw::CSkinListCtrl list;
    addColumns(list);
    list.resize(529, 477);
    for (int row = 0; row < 3; ++row)
        list.insertItem(row, QString::number(row));
    list.show();
    QSignalSpy clicks(&list, &sw::CSkinListCtrl::clicked);
    const int rowHeight = list.rowHeight();
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(150, rowHeight + 20));
    QCOMPARE(list.selectedRows(), QList<int>({1}));
    QTest::mouseClick(&list, Qt::LeftButton, Qt::ControlModifier, QPoint(150, 2 * rowHeight + 20));
    QCOMPARE(list.selectedRows(), QList<int>({1, 2}));
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(150, 3 * rowHeight + 20));
    QCOMPARE(list.selectedRows(), QList<int>());
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(clicks.at(2).at(0).toInt(), -1);
}

void CSkinListCtrlTest::longFileNameIsCutWithEllipsis()
{
    sw::CSkinListCtrl list;
    addColumns(list);
    list.resize(529, 477);
    const QString name = QString(60, QChar('W')) + QStringLiteral(".pdf");
    list.insertItem(0, name);
    const QImage image = grabbed(list);
    // Text left: 5 pixels in, no pictures; the name stops 200 pixels later.
    const int textTop = list.textTop();
    const QFontMetrics metrics(list.skinFont());
    bool inkBefore = false, inkAfter = false;
    for (int y = textTop; y < textTop + metrics.height(); ++y) {
        for (int x = 5 + 150; x < 5 + 200; ++x)
            inkBefore |= image.pixelColor(x, y) != Qt::white;
        for (int x = 5 + 201; x < 290; ++x)
            inkAfter |= image.pixelColor(x, y) != Qt::white;
    }
    QVERIFY(inkBefore);
    QVERIFY(!inkAfter);
    QVERIFY(metrics.horizontalAdvance(name) > 200);
}

SW_QTEST_MAIN(CSkinListCtrlTest)
#include "CSkinListCtrlTest.moc"
