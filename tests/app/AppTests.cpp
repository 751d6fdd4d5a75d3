/*
 * Runs the window's test classes in one process and turns their summed failures into the exit
 * code. The temporary folders are made and exported before QApplication and the test objects
 * exist, so that nothing created later picks up the user's own paths.
 */
#include "tests/app/AppTests.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The log, the settings and the instance guard stay inside this run's folders.
    QTemporaryDir home;
    QDir(home.path()).mkpath("data");
    QDir(home.path()).mkpath("runtime");
    // XDG_RUNTIME_DIR has to be open to its owner alone (mode 0700), or Qt complains about it.
    QFile::setPermissions(
        home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.filePath("runtime").toUtf8());
    QApplication app(argc, argv);
    int failures = 0;
    AddingFilesTest adding;
    failures += QTest::qExec(&adding, argc, argv);
    TaskListPaintingTest painting;
    failures += QTest::qExec(&painting, argc, argv);
    MainWindowTest window;
    failures += QTest::qExec(&window, argc, argv);
    OptionPanelTest options;
    failures += QTest::qExec(&options, argc, argv);
    ThumbnailTest thumbnails;
    failures += QTest::qExec(&thumbnails, argc, argv);
    PasswordPromptTest prompt;
    failures += QTest::qExec(&prompt, argc, argv);
    ConversionRunTest runs;
    failures += QTest::qExec(&runs, argc, argv);
    PreferencesTest preferences;
    failures += QTest::qExec(&preferences, argc, argv);
    CaptionTest caption;
    failures += QTest::qExec(&caption, argc, argv);
    PlaceholderShadowTest decorations;
    failures += QTest::qExec(&decorations, argc, argv);
    StartupFilesTest startupFiles;
    failures += QTest::qExec(&startupFiles, argc, argv);
    SecondInstanceTest instances;
    failures += QTest::qExec(&instances, argc, argv);
    // The sum itself is not returned: an exit status keeps only its low 8 bits, so 256 failures
    // would read as success.
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
