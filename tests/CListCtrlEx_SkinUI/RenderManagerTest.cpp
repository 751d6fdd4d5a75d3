/*
 * Checks a picture store that hands out one shared object per path and counts its users. A failed
 * load gives null and leaves nothing counted, and relative paths are found even when the current
 * folder is elsewhere. The store is one instance for the whole process, so each test releases what
 * it got; otherwise its counts would carry over into later tests.
 */
#include "CListCtrlEx_SkinUI/RenderManager.h"
#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "tests/support/Pixels.h"
#include "tests/support/QtTestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class RenderManagerTest : public QObject {
    Q_OBJECT
private slots:
    void sharesOnePicturePerPathWithUseCounts();
    void missingPictureIsNotCached();
    void relativePathsStartBesideTheExecutable();
};

using sw::RenderManager;

void RenderManagerTest::sharesOnePicturePerPathWithUseCounts()
{
    RenderManager& manager = RenderManager::instance();
    const QString path = QStringLiteral("Res/ListCtrl/remove/hover.png");
    sw::CImageEx* first = manager.getImage(path);
    QVERIFY(first);
    sw::CImageEx* second = manager.getImage(path);
    // Pointer equality is the point here: the second request must not load a second copy.
    QCOMPARE(second, first);
    QCOMPARE(manager.useCount(path), 2);
    manager.releaseImage(first);
    QCOMPARE(manager.useCount(path), 1);
    manager.releaseImage(second);
    QCOMPARE(manager.useCount(path), 0);
    // Released for good: the next user loads it anew.
    sw::CImageEx* again = manager.getImage(path);
    QVERIFY(again);
    QCOMPARE(manager.useCount(path), 1);
    manager.releaseImage(again);
    // Releasing null is allowed, so a caller may pass on the result of a failed getImage.
    manager.releaseImage(nullptr);
}

void RenderManagerTest::missingPictureIsNotCached()
{
    RenderManager& manager = RenderManager::instance();
    const QString path = QStringLiteral("Res/NoSuchFolder/normal.png");
    QVERIFY(!manager.getImage(path));
    // Asking for the count of a path that is not held gives 0.
    QCOMPARE(manager.useCount(path), 0);
}

void RenderManagerTest::relativePathsStartBesideTheExecutable()
{
    QTemporaryDir elsewhere;
    const QString saved = QDir::currentPath();
    // The new current folder is empty, so the relative path below cannot be found through it.
    QDir::setCurrent(elsewhere.path());
    RenderManager& manager = RenderManager::instance();
    sw::CImageEx* besideExecutable
        = manager.getImage(QStringLiteral("Res/ListCtrl/remove/down.png"));
    // A path that is not beside the executable is taken as given.
    QImage own(4, 3, QImage::Format_ARGB32);
    // The size 4 x 3 differs from the 16 x 16 of the other picture, so the sizes tell which file
    // was loaded.
    own.fill(Qt::red);
    const QString ownPath = elsewhere.filePath(QStringLiteral("own.png"));
    QVERIFY(own.save(ownPath));
    sw::CImageEx* asGiven = manager.getImage(ownPath);
    // Restored before the checks, because a failing QVERIFY leaves the function at once and later
    // tests would run in the wrong folder.
    QDir::setCurrent(saved);
    QVERIFY(besideExecutable);
    QCOMPARE(besideExecutable->size(), QSize(16, 16));
    QVERIFY(asGiven);
    QCOMPARE(asGiven->size(), QSize(4, 3));
    manager.releaseImage(besideExecutable);
    manager.releaseImage(asGiven);
}

SW_QTEST_MAIN(RenderManagerTest)
#include "RenderManagerTest.moc"
