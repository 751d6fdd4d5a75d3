#pragma once
// main() of a platform test program: one test class, with the instance guard's socket and lock
// file in a runtime folder of its own.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#define SW_PLATFORM_TEST_MAIN(TestClass)                                                           \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        QTemporaryDir runtime;                                                                     \
        QFile::setPermissions(                                                                     \
            runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);               \
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());                                       \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
