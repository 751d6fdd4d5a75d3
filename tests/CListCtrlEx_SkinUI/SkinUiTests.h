/*
 * Gives the shared main the declarations it needs to build each test object. Qt Test finds the
 * private slots through the meta-object that Q_OBJECT adds and calls them in the order they are
 * declared, on one object per class.
 */
#pragma once

#include "tests/support/Pixels.h"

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

// SkinPicturesTest.cpp declares this class as well and holds the bodies of both slots, so the two
// slot lists have to stay alike.
class SkinPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void busyFramesAreSevenDifferentPictures();
    void statesOfOnePictureShareItsSize();
};
