#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

// Test classes of the skinned controls; SkinUiTests.cpp runs them all.
class RenderManagerTest : public QObject {
    Q_OBJECT
private slots:
    void sharesOnePicturePerPathWithUseCounts();
    void missingPictureIsNotCached();
    void relativePathsStartBesideTheExecutable();
};

class CImageExTest : public QObject {
    Q_OBJECT
private slots:
    void nineSliceKeepsCornersAndStretchesTheRest();
};

class CSkinListCtrlTest : public QObject {
    Q_OBJECT
private slots:
    void missingPicturesHaveEmptyHitRectanglesAndClicksDoNothing();
    void clickSelectsAndCtrlClickAddsRows();
    void longFileNameIsCutWithEllipsis();
};

class CSkinMenuTest : public QObject {
    Q_OBJECT
private slots:
    void itemsMeasureAndWindowHasNoBorder();
    void highlightedItemPaintsHighlightPicture();
    void clickOnItemTriggersItsCommand();
};

class CSkinComboBoxTest : public QObject {
    Q_OBJECT
private slots:
    void disabledBoxShowsButtonFaceGreyLineAndDisabledArrow();
    void clickAnywhereOpensAndClosesTheList();
    void listShowsEntryIcons();
};

class SkinPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void busyFramesAreSevenDifferentPictures();
    void statesOfOnePictureShareItsSize();
};

// A pixel of a skin picture under Res/ beside the test executable.
QColor skinPixel(const QString& relativePath, int x, int y);
// The widget painted into an image of its size.
QImage grabbed(class QWidget& widget);
// Colours equal within a small tolerance per channel (antialiasing and rounding).
bool closeTo(const QColor& actual, const QColor& expected, int tolerance = 6);
