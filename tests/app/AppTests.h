/*
 * Lets one main build and run the window's test classes without seeing their .cpp files. moc makes
 * the private slots callable by name, and Qt Test runs them in declaration order on a single
 * object of the class. A slot whose name ends in _data is not a test: it fills the table for the
 * slot of the same name without the ending, which then runs once per row.
 */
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
    // The missing file sits between two good ones, so the test can tell that the first stays and
    // the last is left out.
    void fileThatCannotBeReadEndsTheBatch();
    void encryptedFileGoesThroughThePasswordPrompt();
    // Mixes a web address in with two local files; only the local ones may become rows, in the
    // order of the drop.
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

class OptionPanelTest : public QObject {
    Q_OBJECT
private slots:
    void formatGoesToSelectedRowUntilApplyToAll();
    void leavingRangeBoxChecksTheRange_data();
    void leavingRangeBoxChecksTheRange();
    void allPagesKeepsTheTypedRangeForLater();
    void rangeLeftAfterItsRowWentTouchesNoOtherRow();
    void outputFolderBrowseAndReveal();
    void cleanAllResetsThePanel();
    void preferencesButtonSitsTenPixelsFromTheRightEdge();
};

class ThumbnailTest : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void firstPageShownForNewAndSelectedRows();
    void rendererLimits();
    void loaderDeliversOnlyTheNewestRequest();
};

class PasswordPromptTest : public QObject {
    Q_OBJECT
private slots:
    void wrongThenRightPassword();
    void cancelAddsNoRow();
    void otherOpenErrorIsAcceptedWithoutPageCount();
};

class ConversionRunTest : public QObject {
    Q_OBJECT
private slots:
    void twoCorpusFilesRunToSuccess();
    void cancelStopsTheTaskAndMakesNoWorkbook();
    void cleanAllDuringRunAbandonsTheTask();
    void exitDuringRunWaitsForTheWorker();
};

class SecondInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondProcessEndsWithCodeOneAndLeavesFirstRunning();
    void withoutTheWindowProgramBesideItTheStartFailsWithAReason();
};

class PreferencesTest : public QObject {
    Q_OBJECT
private slots:
    void storedValuesShowInTheControls_data();
    void storedValuesShowInTheControls();
    void okSavesAndTheMainWindowReloads();
    void closingWithoutOkChangesNothing();
    void optionPanelButtonOpensTheDialog();
};

class CaptionTest : public QObject {
    Q_OBJECT
private slots:
    void buttonsSitAtTheRightAndMaximiseNeverShows();
    void menuListsItsCommandsBelowTheButton();
    // Reads the requests from the fixture's record of open and start calls, so no browser, mail
    // program or updater has to run.
    void commandsReachTheDesktop();
    // Goes through three folders in turn: one without a manual, one with both copies, and the one
    // beside the executable.
    void userManual();
    // The limits of the table are 65535, the largest part accepted, and 65536, which gives an
    // empty text.
    void updaterVersionText_data();
    void updaterVersionText();
};

class PlaceholderShadowTest : public QObject {
    Q_OBJECT
private slots:
    void placeholderPlacesItsPartsFromThePicture();
    void shadowFollowsTheWindowAndThePanel();
};

class StartupFilesTest : public QObject {
    Q_OBJECT
private slots:
    void argumentsChooseWindowOrCommandLine();
    void filesFromTheCommandLineJoinTheList();
    void handedOverFileThatAsksSomethingKeepsTheList();
};
