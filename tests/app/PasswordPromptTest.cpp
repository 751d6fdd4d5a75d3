/*
 * Runs the main window's password prompt through its outcomes: a wrong password then the right
 * one, Escape, and a password that opens nothing because the document is damaged. In each test the
 * steps are handed to whenPromptShows first, then addFiles is called, and the steps play out while
 * addFiles is still running. The done flag, shared by reference, proves afterwards that the prompt
 * really appeared. The first test needs a real encrypted file and ends by searching the user data
 * folder for the password; the others give the fixture error codes instead.
 */
#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/CDlg_Caption.h"
#include "app/CDlg_Option.h"
#include "app/CDlg_StatusBar.h"
#include "app/CDlg_decrypt.h"
#include "convert/TaskStore.h"
#include "platform/SpecialFolders.h"
#include "tests/app/Fixture.h"
#include "tests/app/WindowTestMain.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>

class PasswordPromptTest : public QObject {
    Q_OBJECT
private slots:
    void wrongThenRightPassword();
    void escapeCancelsAndAddsNoRow();
    void documentThatStillDoesNotOpenIsRefusedWithTheReason();
};

namespace TC = sw::TaskColumn;

namespace {

// The macro has to expand to a string literal, since it is joined to the rest of the path at
// compile time.
const QString encryptedPdf = QStringLiteral(SHEETWRIGHT_CORPUS "/tabula/encrypted.pdf");
const QString userPassword = QStringLiteral("userpassword");

// Clears first because key clicks insert at the cursor and would otherwise add to the old text.
// The text then arrives as key events, the way a user's typing does.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

// The page count as qpdf reads it, or -1 without qpdf.
int qpdfPageCount(const QString& path, const QString& password)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) {
        return -1;
    }
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {"--password=" + password, "--show-npages", path});
    qpdf.waitForFinished();
    // Output that is not a number gives 0, not -1, so a failed qpdf run does not pass for a
    // missing qpdf: the caller still compares the count.
    return QString::fromLatin1(qpdf.readAllStandardOutput()).trimmed().toInt();
}

// Every file under the user data folder that contains text.
QStringList filesContaining(const QString& text)
{
    QStringList found;
    QDirIterator files(
        sw::SpecialFolders::localAppData(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // Compares raw bytes with the UTF-8 form of the text, so the kind of file does not matter.
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8())) {
            found << file.fileName();
        }
    }
    return found;
}

} // namespace

void PasswordPromptTest::wrongThenRightPassword()
{
    if (!QFile::exists(encryptedPdf)) {
        QSKIP("corpus file tabula/encrypted.pdf not found");
    }
    MainWindowFixture fixture(true);
    // The steps have to be registered before addFiles, which does not return until the prompt has
    // closed.
    bool done = false;
    whenPromptShows(
        [&](sw::CDlg_decrypt& prompt) {
            // Hangs centred under the caption bar, as wide as its picture.
            const QWidget* caption = fixture.window().captionBar();
            const QRect bar(caption->mapToGlobal(QPoint(0, 0)), caption->size());
            QCOMPARE(prompt.width(), 420);
            QCOMPARE(prompt.height(), 160);
            // 210 is half the prompt's width of 420. A bar starting at x 100 and 800 wide puts the
            // prompt at 100 + 400 - 210 = 290. QRect::bottom() is the last row inside the bar, so
            // + 1 gives the first row below it.
            QCOMPARE(prompt.pos(), QPoint(bar.left() + bar.width() / 2 - 210, bar.bottom() + 1));
            QCOMPARE(prompt.passwordEdit()->echoMode(), QLineEdit::Password);

            QVERIFY(!prompt.openButton()->isEnabled());
            typeInto(prompt.passwordEdit(), QStringLiteral("   "));
            // Open stays disabled however often the prompt looks at the blank text.
            const int checks = prompt.openChecks();
            // Two further checks after the typing show that the blanks themselves were judged, and
            // that the button is not merely still disabled from the empty field.
            QTRY_VERIFY(prompt.openChecks() >= checks + 2);
            QVERIFY(!prompt.openButton()->isEnabled());
            QCOMPARE(prompt.openButton()->text(), QStringLiteral("Open"));
            // Enter does nothing while Open is disabled.
            QTest::keyClick(prompt.passwordEdit(), Qt::Key_Return);
            QVERIFY(prompt.isVisible());
            QVERIFY(fixture.boxes.shown.isEmpty());

            typeInto(prompt.passwordEdit(), QStringLiteral("wrong"));
            // The button follows the text at a later check, not with the key press, so the wait is
            // needed: a click on a disabled button does nothing.
            QTRY_VERIFY(prompt.openButton()->isEnabled());
            QTest::mouseClick(prompt.openButton(), Qt::LeftButton);
            // No wait here: the refusal is shown before the click returns.
            QCOMPARE(fixture.boxes.shown.size(), 1);
            QCOMPARE(fixture.boxes.shown[0].text,
                QStringLiteral("That password does not open this PDF.\nPlease type its password."));
            QCOMPARE(fixture.boxes.shown[0].caption, QStringLiteral("Wrong Password"));
            QVERIFY(prompt.isVisible());
            // The wrong text stays, selected: typing again replaces it.
            QCOMPARE(prompt.passwordEdit()->text(), QStringLiteral("wrong"));
            QVERIFY(prompt.passwordEdit()->hasFocus());
            QCOMPARE(prompt.passwordEdit()->selectedText(), QStringLiteral("wrong"));
            // Uses keyClicks and not typeInto, whose clear() would hide whether the selection is
            // replaced. Without the selection the field would read "wronguserpassword".
            QTest::keyClicks(prompt.passwordEdit(), userPassword);
            QCOMPARE(prompt.passwordEdit()->text(), userPassword);
            QTRY_VERIFY(prompt.openButton()->isEnabled());
            QTest::keyClick(prompt.passwordEdit(), Qt::Key_Return);
        },
        done);
    fixture.window().addFiles({encryptedPdf}, false);
    QVERIFY(done);
    // Two attempts, one row: the refused password leaves nothing behind in the list.
    QCOMPARE(fixture.list().itemCount(), 1);
    QCOMPARE(fixture.list().itemText(0, TC::pwd), userPassword);
    const int pages = qpdfPageCount(encryptedPdf, userPassword);
    if (pages >= 0) {
        // The column holds text, so the count from qpdf is turned into a string for the
        // comparison.
        QCOMPARE(fixture.list().itemText(0, TC::PageCount), QString::number(pages));
    }
    // Still checks for a usable page count on machines without qpdf, where the comparison above is
    // left out.
    QVERIFY(fixture.list().itemText(0, TC::PageCount).toInt() > 0);
    // Once the row carries the password, the status bar must no longer hold it.
    QVERIFY(fixture.window().statusBar()->promptPassword().isEmpty());

    // The preview opens the file with the task's own password.
    QTRY_VERIFY(!fixture.window().optionPanel()->thumbnail().isNull());
    // The password went nowhere on disk.
    QCOMPARE(filesContaining(userPassword), QStringList());
}

void PasswordPromptTest::escapeCancelsAndAddsNoRow()
{
    MainWindowFixture fixture(false, true);
    // makePdf writes a file of its own; this code is what makes the window take it for encrypted
    // and show the prompt.
    fixture.errorCode = sw::PdfError::errorEncrypted;
    const QString path = fixture.makePdf("locked.pdf", 3000);
    bool done = false;
    whenPromptShows(
        [&](sw::CDlg_decrypt& prompt) {
            // Text is typed first so that Escape is tested with a password waiting in the field,
            // not just with an empty one.
            typeInto(prompt.passwordEdit(), QStringLiteral("anything"));
            // Escape cancels, as Cancel does.
            QTest::keyClick(prompt.passwordEdit(), Qt::Key_Escape);
        },
        done);
    fixture.window().addFiles({path}, false);
    QVERIFY(done);
    QCOMPARE(fixture.list().itemCount(), 0);
    // Cancelling must not use up a task id either.
    QCOMPARE(fixture.window().statusBar()->taskIdCounter(), 0);
    // The path is listed exactly once, so giving up does not lead to another recorded probe of the
    // same file.
    QCOMPARE(fixture.probed, QStringList({path}));
}

void PasswordPromptTest::documentThatStillDoesNotOpenIsRefusedWithTheReason()
{
    MainWindowFixture fixture(false, true);
    fixture.errorCode = sw::PdfError::errorEncrypted;
    // Two answers for one file: encrypted as long as no password is given, which brings up the
    // prompt, then damaged once one is.
    fixture.errorCodeWithPassword = sw::PdfError::errorDamaged;
    const QString path = fixture.makePdf("odd.pdf", 3000);
    bool done = false;
    whenPromptShows(
        [&](sw::CDlg_decrypt& prompt) {
            // Spaces around a word do not count as blank, unlike the three spaces in the first
            // test, so Open becomes enabled.
            typeInto(prompt.passwordEdit(), QStringLiteral(" pass "));
            QTRY_VERIFY(prompt.openButton()->isEnabled());
            QTest::mouseClick(prompt.openButton(), Qt::LeftButton);
        },
        done);
    fixture.window().addFiles({path}, false);
    QVERIFY(done);
    // The password is right, but the document behind it is damaged: no task without pages.
    QCOMPARE(fixture.list().itemCount(), 0);
    // Exactly one box: the refusal gives the reason, and no "Wrong Password" box comes before it.
    QCOMPARE(fixture.boxes.shown.size(), 1);
    QCOMPARE(fixture.boxes.shown[0].text,
        path + "\ncannot be opened: "
            + QString::fromStdString(
                sw::openFailureReason(path.toStdString(), sw::PdfError::errorDamaged, true))
            + '.');
    QCOMPARE(fixture.window().statusBar()->taskIdCounter(), 0);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here, after the class.
SW_WINDOW_TEST_MAIN(PasswordPromptTest)
#include "PasswordPromptTest.moc"
