#pragma once
// main() of a QtTest program that runs one test class; each class is a program of its own, so
// that ctest runs and reports them separately and in parallel.

#include <QApplication>
#include <QTest>

#define SW_QTEST_MAIN(TestClass)                                                                   \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
