#pragma once

#include <QObject>

// Test classes of the desktop window; AppTests.cpp runs them all.
class AddingFilesTest : public QObject {
    Q_OBJECT
private slots:
    void corpusPdfBecomesReadyRowAndIdsAreNotReused();
    void sizeText_data();
    void sizeText();
    void refusedFiles_data();
    void refusedFiles();
    void fileThatCannotBeReadEndsTheBatch();
    void encryptedFileGoesThroughThePasswordPrompt();
    void droppedFilesAreAddedInOrder();
    void addFilesButtonAddsTheDialogSelection();
};

class TaskListPaintingTest : public QObject {
    Q_OBJECT
private slots:
    void removeIconShowsOnlyOnTheHoverRow();
    void progressBar_data();
    void progressBar();
    void statusIcon_data();
    void statusIcon();
    void fileIconsOpenAndRevealPaths();
};

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startsEmptyAndLaysOutItsPanels();
    void optionPanelSwitchNarrowsTheWindow();
    void clickBelowLastRowSelectsFirstRow();
    void selectingRowShowsItsOptions();
    void contextMenuListsCommandsAndRunsThem();
    void deletingOnlyRowShowsPlaceholderAndDisablesConvert();
    void deletingConvertingRowRecordsItsTaskId();
    void windowMessagesAreAnswered();
    void enterAndEscapeDoNothing();
    void interfaceFontRule_data();
    void interfaceFontRule();
    void taskStoreServesAWorkerThread();
    void closeDuringRunAsksAndWaitsForIdle();
};

class SecondInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondProcessEndsWithCodeOneAndLeavesFirstRunning();
    void withoutTheWindowProgramBesideItTheStartFailsWithAReason();
};
