/*
 * Checks the picture files under Res beside the executable by loading them straight from disk,
 * without the controls that draw them. One test wants seven busy frames that really differ, the
 * other walks every folder and compares sizes. They share no state, so their order does not
 * matter.
 */
#include "platform/SpecialFolders.h"
#include "tests/support/Pixels.h"
#include "tests/support/QtTestMain.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTest>

class SkinPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void busyFramesAreSevenDifferentPictures();
    void statesOfOnePictureShareItsSize();
};

namespace {

QImage picture(const QString& relative)
{
    return QImage(sw::SpecialFolders::moduleFolder() + relative);
}

} // namespace

void SkinPicturesTest::busyFramesAreSevenDifferentPictures()
{
    QSet<QByteArray> seen;
    for (int frame = 1; frame <= 7; ++frame) {
        const QImage image = picture(QStringLiteral("Res/ListCtrl/status/%1.png").arg(frame));
        QCOMPARE(image.size(), QSize(16, 16));
        // The bytes are copied into the set because the image is gone at the end of the pass. Two
        // equal frames make one entry, which leaves fewer than 7.
        seen.insert(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    QCOMPARE(seen.size(), 7);
}

void SkinPicturesTest::statesOfOnePictureShareItsSize()
{
    // Pictures in one folder are the states of one control (the menus' folders excepted).
    QMap<QString, QSize> sizes;
    QDirIterator it(sw::SpecialFolders::moduleFolder() + "Res", {"*.png"}, QDir::Files,
        QDirIterator::Subdirectories);
    int checked = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        // The picture for 200% screens is the plain one at twice its size.
        if (path.endsWith(QLatin1String("@2x.png"))) {
            const QSize plain = QImage(path.chopped(7) + ".png").size();
            QVERIFY2(!plain.isEmpty() && QImage(path).size() == plain * 2, qPrintable(path));
            continue;
        }
        QVERIFY2(QFile::exists(path.chopped(4) + "@2x.png"), qPrintable(path));
        const QString folder = path.section('/', 0, -2);
        if (folder.endsWith("/Menu") || folder.endsWith("/menu") || folder.endsWith("/Shadow")
            || folder.endsWith("/NoItemUI") || folder.endsWith("/ComboBox")
            || folder.endsWith("/decrypt")) {
            continue;
        }
        const QSize size = QImage(path).size();
        QVERIFY2(!size.isEmpty(), qPrintable(path));
        if (sizes.contains(folder)) {
            QVERIFY2(sizes[folder] == size, qPrintable(path));
        }
        sizes.insert(folder, size);
        ++checked;
    }
    // A missing Res folder would give no pictures and no failure, so the count has to show that
    // the loop really ran.
    QVERIFY(checked > 80);
}

SW_QTEST_MAIN(SkinPicturesTest)
#include "SkinPicturesTest.moc"
