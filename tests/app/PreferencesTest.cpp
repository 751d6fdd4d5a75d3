/*
 * Checks that the preferences dialog shows what the settings file holds, saves on OK or Enter, and
 * leaves file and window alone when closed another way. Each test writes the file first, then
 * builds the window, then opens the dialog with steps that change the controls and close it.
 * Results are read from two places, the file on disk and the window's own preferences, because a
 * save has to reach both. The tests share one settings path, so each starts by replacing whatever
 * the one before left there.
 */
#include "CListCtrlEx_SkinUI/CSkinComboBox.h"
#include "app/CDlg_Option.h"
#include "app/Dlg_MoreSetting.h"
#include "convert/SettingsFile.h"
#include "platform/ImageButton.h"
#include "tests/app/Fixture.h"
#include "tests/app/ModalSteps.h"
#include "tests/app/WindowTestMain.h"

#include <QFile>
#include <QLabel>
#include <QTest>

class PreferencesTest : public QObject {
    Q_OBJECT
private slots:
    void storedValuesShowInTheControls_data();
    void storedValuesShowInTheControls();
    void okSavesAndTheMainWindowReloads();
    void closingWithoutOkChangesNothing();
    void optionPanelButtonOpensTheDialog();
};

namespace {

QString settingsPath()
{
    return QString::fromStdString(sw::SettingsFile::path());
}

void writeSettings(const QByteArray& text)
{
    // Removing the file first makes empty text mean "no file" and not an empty file.
    QFile::remove(settingsPath());
    if (text.isEmpty()) {
        return;
    }
    // The local QFile closes when the function returns, so the text is on disk before the caller
    // builds its window.
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray readSettings()
{
    QFile file(settingsPath());
    // A missing file reads as empty, which lets the "no file" row compare its result like the
    // others.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

sw::SettingsRecord storedSettings()
{
    sw::SettingsRecord record;
    // No test expects -1, so a field that load does not fill cannot pass for a stored 0 or 1.
    record.FormatStyle = record.isopenfileafterconvert = -1;
    sw::SettingsFile::load(record);
    return record;
}

// Opens the dialog from the main window, runs steps on it, and waits until it has closed.
void runDialog(sw::CDlg_Main& window, std::function<void(sw::Dlg_MoreSetting&)> steps)
{
    bool done = false;
    // Has to come before runPreferences, which returns only when the dialog has closed; the steps
    // must therefore close it themselves.
    whenModalShows<sw::Dlg_MoreSetting>(steps, done);
    window.runPreferences();
    QVERIFY(done);
}

} // namespace

void PreferencesTest::storedValuesShowInTheControls_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("openAfterConvert");
    // A missing file is not the same as a stored 0: without a file the separator is Automatic,
    // while 0 means the comma.
    QTest::newRow("no file") << QByteArray() << "Automatic: by each document" << false;
    QTest::newRow("all zero") << QByteArray(
        "<settings><FormatStyle>0</FormatStyle><ThousandSeparator>0"
        "</ThousandSeparator><isopenfileafterconvert>0</isopenfileafterconvert>"
        "</settings>") << "Comma: 1,234.50"
                              << false;
    // Non-zero values of the two switches read as 1.
    QTest::newRow("odd values") << QByteArray(
        "<settings><ThousandSeparator>5</ThousandSeparator><FormatStyle>7"
        "</FormatStyle><isopenfileafterconvert>3</isopenfileafterconvert>"
        "</settings>") << "Dot: 1.234,50"
                                << true;
}

void PreferencesTest::storedValuesShowInTheControls()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, separator);
    QFETCH(bool, openAfterConvert);
    // Written before the window is built, so that window and dialog both start from this text.
    writeSettings(file);
    MainWindowFixture fixture;
    runDialog(fixture.window(), [&](sw::Dlg_MoreSetting& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(dialog.separatorBox()->count(), 3);
        // Entry 1 carries the value 1, the dot, so index and stored number agree there.
        QCOMPARE(dialog.separatorBox()->itemData(1).toInt(), 1);
        QCOMPARE(dialog.separatorBox()->currentText(), separator);
        QCOMPARE(dialog.openAfterConvertButton()->isChecked(), openAfterConvert);
        dialog.close();
    });
    // Opening and closing must not tidy the file: the odd values 5, 7 and 3 stay as written
    // although the controls show them as Dot and on.
    QCOMPARE(readSettings(), file);
}

void PreferencesTest::okSavesAndTheMainWindowReloads()
{
    // The formatting style is not offered (both give the same workbook): the file keeps it.
    writeSettings("<settings><FormatStyle>1</FormatStyle></settings>");
    MainWindowFixture fixture;
    sw::CDlg_Main& window = fixture.window();
    // Through the open-after-convert caption.
    runDialog(window, [](sw::Dlg_MoreSetting& dialog) {
        // Clicks the caption and not the button, to show that the caption switches it as well.
        QTest::mouseClick(dialog.openAfterConvertLabel(), Qt::LeftButton);
        QVERIFY(dialog.openAfterConvertButton()->isChecked());
        // Index 1 is the dot and index 2 Automatic; the checks after each run rely on this order.
        dialog.separatorBox()->setCurrentIndex(1);
        QCOMPARE(dialog.scannedPagesBox()->currentText(), "Automatic: read scans by OCR");
        dialog.scannedPagesBox()->setCurrentIndex(2);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    });
    // Loads the file afresh, independently of the window's copy, which is checked separately
    // below.
    sw::SettingsRecord stored = storedSettings();
    QCOMPARE(stored.OcrPages, sw::OcrMode::Never);
    QCOMPARE(window.preferences().OcrPages, sw::OcrMode::Never);
    // The dialog has no control for this value, so a save has to carry over the 1 written at the
    // start.
    QCOMPARE(stored.FormatStyle, 1);
    QCOMPARE(stored.ThousandSeparator, sw::ThousandsMode::Dot);
    QCOMPARE(stored.isopenfileafterconvert, 1);
    QCOMPARE(window.preferences().FormatStyle, 1);
    QCOMPARE(window.preferences().ThousandSeparator, sw::ThousandsMode::Dot);
    QCOMPARE(window.preferences().isopenfileafterconvert, 1);

    // Reopened, the dialog shows the choice; back to Automatic, and Enter confirms like OK.
    runDialog(window, [](sw::Dlg_MoreSetting& dialog) {
        // The dialog is opened a second time here, so the choice has to come from what was saved,
        // not from the controls used before.
        QCOMPARE(dialog.separatorBox()->currentIndex(), 1);
        QCOMPARE(dialog.scannedPagesBox()->currentText(), "Never: leave scans empty");
        dialog.scannedPagesBox()->setCurrentIndex(0);
        dialog.separatorBox()->setCurrentIndex(2);
        QTest::mouseClick(dialog.openAfterConvertButton(), Qt::LeftButton);
        QVERIFY(!dialog.openAfterConvertButton()->isChecked());
        // The key goes to the dialog itself and not to a button, so Enter has to work without OK
        // being clicked.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    stored = storedSettings();
    QCOMPARE(stored.FormatStyle, 1);
    QCOMPARE(stored.ThousandSeparator, sw::ThousandsMode::Automatic);
    QCOMPARE(stored.isopenfileafterconvert, 0);
    QCOMPARE(stored.OcrPages, sw::OcrMode::Auto);
    QCOMPARE(window.preferences().ThousandSeparator, sw::ThousandsMode::Automatic);
    QCOMPARE(window.preferences().isopenfileafterconvert, 0);
    // Automatic is saved as an empty element. A number would not do, since 0 already means the
    // comma and 1 the dot.
    QVERIFY(readSettings().contains("<ThousandSeparator/>"));
}

void PreferencesTest::closingWithoutOkChangesNothing()
{
    // The file leaves out isopenfileafterconvert and has its own line ends, so the byte comparison
    // would show a save that added the element or laid out the text anew.
    const QByteArray file(
        "<?xml version=\"1.0\" ?>\r\n<settings>\r\n    <FormatStyle>0</FormatStyle>"
        "\r\n    <ThousandSeparator>1</ThousandSeparator>\r\n</settings>\r\n");
    // Each way of closing gets a fresh file and a fresh window, so one that did save could not
    // affect the next.
    for (const QString way : {"close", "Escape", "Cancel"}) {
        writeSettings(file);
        MainWindowFixture fixture;
        sw::CDlg_Main& window = fixture.window();
        runDialog(window, [way](sw::Dlg_MoreSetting& dialog) {
            // Both controls are moved off their stored values, dot to comma and off to on;
            // otherwise an unwanted save could go unnoticed.
            dialog.separatorBox()->setCurrentIndex(0);
            QTest::mouseClick(dialog.openAfterConvertButton(), Qt::LeftButton);
            if (way == "Escape") {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else if (way == "Cancel") {
                QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
                QVERIFY(!dialog.isVisible());
            } else {
                dialog.close();
            }
        });
        QCOMPARE(readSettings(), file);
        QCOMPARE(window.preferences().FormatStyle, 0);
        QCOMPARE(window.preferences().ThousandSeparator, sw::ThousandsMode::Dot);
        // The element is missing from the file, so 0 here also shows that a missing switch reads
        // as off.
        QCOMPARE(window.preferences().isopenfileafterconvert, 0);
    }
}

void PreferencesTest::optionPanelButtonOpensTheDialog()
{
    // Empty text removes the file left by an earlier test, so the dialog opens on the defaults.
    writeSettings({});
    MainWindowFixture fixture;
    fixture.window().addFiles({fixture.makePdf("a.pdf")}, false);
    bool done = false;
    // Set up before the click, because the click does not return until the dialog has closed.
    whenModalShows<sw::Dlg_MoreSetting>([](sw::Dlg_MoreSetting& dialog) { dialog.close(); }, done);
    QTest::mouseClick(fixture.window().optionPanel()->preferencesButton(), Qt::LeftButton);
    QVERIFY(done);
}

SW_WINDOW_TEST_MAIN(PreferencesTest)
#include "PreferencesTest.moc"
