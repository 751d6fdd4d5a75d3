#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "tests/support/Pixels.h"
#include "tests/support/QtTestMain.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

class CImageExTest : public QObject {
    Q_OBJECT
private slots:
    void nineSliceKeepsCornersAndStretchesTheRest();
};

void CImageExTest::nineSliceKeepsCornersAndStretchesTheRest()
{
    // A 5 x 5 picture with 2-pixel margins: each of the nine pieces has its own colour.
    const QColor colours[3][3] = {{Qt::red, Qt::green, Qt::blue},
        {Qt::cyan, Qt::magenta, Qt::yellow}, {Qt::black, Qt::gray, Qt::darkGreen}};
    const auto band = [](int v) { return v < 2 ? 0 : v < 3 ? 1 : 2; };
    QImage source(5, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            source.setPixelColor(x, y, colours[band(y)][band(x)]);
        }
    }
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("nine.png"));
    QVERIFY(source.save(file));

    sw::CImageEx image(file);
    image.setMargins(2, 2, 2, 2);
    QImage target(22, 14, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    image.drawNineSlice(painter, QRect(1, 1, 20, 12)); // x 1..20, y 1..12
    painter.end();

    const struct {
        int x, y;
        QColor expected;
    } checks[] = {
        {0, 0, Qt::white}, // outside the target
        {1, 1, Qt::red},
        {2, 2, Qt::red}, // top-left corner, natural size
        {3, 1, Qt::green},
        {18, 2, Qt::green}, // top edge stretched
        {19, 1, Qt::blue},
        {20, 2, Qt::blue}, // top-right corner
        {1, 3, Qt::cyan},
        {2, 10, Qt::cyan}, // left edge stretched down
        {10, 6, Qt::magenta},
        {18, 10, Qt::magenta}, // centre both ways
        {20, 3, Qt::yellow}, // right edge
        {1, 11, Qt::black},
        {2, 12, Qt::black}, // bottom-left corner
        {3, 12, Qt::gray},
        {18, 11, Qt::gray}, // bottom edge
        {20, 12, Qt::darkGreen},
        {21, 13, Qt::white},
    };
    for (const auto& check : checks) {
        QVERIFY2(target.pixelColor(check.x, check.y) == check.expected,
            qPrintable(QStringLiteral("pixel %1,%2").arg(check.x).arg(check.y)));
    }
}

SW_QTEST_MAIN(CImageExTest)
#include "CImageExTest.moc"
