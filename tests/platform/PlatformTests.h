/*
 * Declares QtTest classes whose private slots are the test cases; QTest::qExec() finds them
 * through the meta-object and runs them in declaration order. A slot ending in _data supplies the
 * rows for the slot it is named after.
 */
#pragma once

#include <QObject>

// Test classes of the platform layer; PlatformTests.cpp runs them all.
class DialogTest : public QObject {
    Q_OBJECT
private slots:
    void enterEscapeAndCloseGoThroughHandlers();
    void initialisationThatEndsNeverShows();
};

class SingleInstanceGuardTest : public QObject {
    Q_OBJECT
private slots:
    void secondClaimFailsAndAsksFirstToComeForward();
    void releasedGuardCanBeClaimedAgain();
    void leftoverSocketOfCrashedInstanceIsReplaced();
    void secondInstanceHandsOverItsFiles();
};

class SpecialFoldersTest : public QObject {
    Q_OBJECT
private slots:
    void localAppData_data();
    void localAppData();
};

class WindowMessageTest : public QObject {
    Q_OBJECT
private slots:
    void sendFromWorkerThreadWaitsForWindowThread();
    void postArrivesLater();
};
