/*
 * Runs the test classes one after another in one process under a single QApplication, which
 * widgets need before they are built. Failures are summed, so a failing class does not stop the
 * ones after it.
 */
#include "tests/CListCtrlEx_SkinUI/SkinUiTests.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    RenderManagerTest manager;
    failures += QTest::qExec(&manager, argc, argv);
    CImageExTest image;
    failures += QTest::qExec(&image, argc, argv);
    CSkinListCtrlTest list;
    failures += QTest::qExec(&list, argc, argv);
    CSkinMenuTest menu;
    failures += QTest::qExec(&menu, argc, argv);
    CSkinComboBoxTest combo;
    failures += QTest::qExec(&combo, argc, argv);
    SkinPicturesTest pictures;
    failures += QTest::qExec(&pictures, argc, argv);
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
