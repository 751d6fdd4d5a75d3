#include "tests/platform/PlatformTests.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The guard's socket and lock file live in the runtime folder: keep them per test run.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QApplication app(argc, argv);
    int failures = 0;
    DialogTest dialog;
    failures += QTest::qExec(&dialog, argc, argv);
    SingleInstanceGuardTest guard;
    failures += QTest::qExec(&guard, argc, argv);
    SpecialFoldersTest folders;
    failures += QTest::qExec(&folders, argc, argv);
    WindowMessageTest messages;
    failures += QTest::qExec(&messages, argc, argv);
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
