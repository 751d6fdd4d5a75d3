#include "tests/support/Pixels.h"
#include "tests/support/QtTestMain.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "platform/ImageButton.h"
#include "platform/SpecialFolders.h"

#include <QPainter>
#include <QTest>

// Run with QT_SCALE_FACTOR=2: the screen has two device pixels per window pixel.
class ScaledScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonsDrawTheirPictureForTheScale();
    void nineSliceKeepsCornersSharp();
};

namespace {

QString skin(const QString& relative)
{
    return sw::SpecialFolders::moduleFolder() + relative;
}

// Pixels of a that differ from b by more than a little, in every place both have.
int differingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green())
                    + std::abs(p.blue() - q.blue())
                > 30) {
                ++differing;
            }
        }
    }
    return differing;
}

// The picture's own pixels as the screen shows them over white.
QImage overWhite(const QImage& picture)
{
    QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    pixels.setDevicePixelRatio(1);
    QImage result(pixels.size(), QImage::Format_ARGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(0, 0, pixels);
    return result;
}

} // namespace

void ScaledScreenTest::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void ScaledScreenTest::buttonsDrawTheirPictureForTheScale()
{
    const QString folder = skin("Res/Status/AddFiles/");
    const QImage plain(folder + "normal.png"), doubled(folder + "normal@2x.png");
    QCOMPARE(doubled.size(), plain.size() * 2);
    QWidget window;
    sw::ImageButton button(&window);
    button.setImages(folder + "normal.png", folder + "hover.png", folder + "down.png");
    button.setBackgroundColor(Qt::white);
    button.sizeToImage();
    // Same place and size as at 100%, drawn from the picture made for 200%.
    QCOMPARE(button.size(), plain.size());
    const QImage shown = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), doubled.size());
    const QImage expected = overWhite(doubled);

    QVERIFY2(differingPixels(shown, expected) * 100 < shown.width() * shown.height(),
        qPrintable(QString::number(differingPixels(shown, expected))));
    // The plain picture blown up is not what shows: its label would be blurred.
    const QImage blownUp = overWhite(plain.scaled(doubled.size()));
    QVERIFY(differingPixels(blownUp, expected) * 100 >= shown.width() * shown.height());
}

void ScaledScreenTest::nineSliceKeepsCornersSharp()
{
    const QString path = skin("Res/ListCtrl/bk/item_bg_selected.png");
    sw::CImageEx picture(path);
    QCOMPARE(picture.size(), QImage(path).size());
    picture.setMargins(2, 2, 2, 2);
    const QRect target(0, 0, 300, 53);
    QImage painted(target.size() * 2, QImage::Format_ARGB32);
    painted.setDevicePixelRatio(2);
    painted.fill(Qt::white);
    QPainter painter(&painted);
    picture.drawNineSlice(painter, target);
    painter.end();
    // The top-left corner, 2 window pixels square, is the @2x picture's own 4 x 4 pixels.
    const QImage corner = overWhite(QImage(path.chopped(4) + "@2x.png").copy(0, 0, 4, 4));
    QCOMPARE(differingPixels(painted.copy(0, 0, 4, 4), corner), 0);
}

SW_QTEST_MAIN(ScaledScreenTest)
#include "ScaledScreenTest.moc"
