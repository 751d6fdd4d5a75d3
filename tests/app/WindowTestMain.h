#pragma once
// main() of a window test program: one test class, with the log, the settings and the
// instance guard inside a temporary home of its own.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Points HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR into a new temporary folder, which lives as
// long as the returned object.
std::unique_ptr<QTemporaryDir> useTemporaryHome();

#define SW_WINDOW_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        const auto home = useTemporaryHome();                                                      \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
