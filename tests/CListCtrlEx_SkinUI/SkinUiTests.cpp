#include "tests/CListCtrlEx_SkinUI/SkinUiTests.h"

#include "platform/SpecialFolders.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdlib>

QColor skinPixel(const QString& relativePath, int x, int y)
{
    return QImage(sw::SpecialFolders::moduleFolder() + relativePath).pixelColor(x, y);
}

QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool closeTo(const QColor& actual, const QColor& expected, int tolerance)
{
    const bool close = std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
    if (!close)
        qWarning("colour %s, expected %s", qPrintable(actual.name()), qPrintable(expected.name()));
    return close;
}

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
