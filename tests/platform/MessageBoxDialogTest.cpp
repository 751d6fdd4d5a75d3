/*
 * Checks the message box both as a dialog object and through sw::messageBox: its colours, title,
 * default button and the answer given for each key or click. Opening a box for an answer blocks
 * until it is closed, so each test first queues the input on a zero timer and then makes the
 * blocking call. The timer fires inside the box's own event loop, and the returned value is
 * compared afterwards.
 */
#include "tests/platform/PlatformTestMain.h"

#include "platform/MessageBoxDialog.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class MessageBoxDialogTest : public QObject {
    Q_OBJECT
private slots:
    void boxesHaveTheWindowsLook();
    void answersByKeyboard_data();
    void answersByKeyboard();
    void aBoxOfAnswersTellsWhichWasChosen();
};

namespace {

// Answers the next message box that opens with a key, and tells whether it was the program's.
void answerWithKey(Qt::Key key, bool& skinned)
{
    // The key is copied because this function returns before the timer fires. skinned is held by
    // reference, so the caller's variable must outlive the box.
    QTimer::singleShot(0, [key, &skinned] {
        // Polls, since the timer can fire before the box has become the active modal widget.
        QTRY_VERIFY(QApplication::activeModalWidget());
        // The cast yields null, so false, for a modal widget of another class. It is read before
        // the key press, which may close the box.
        skinned = qobject_cast<sw::MessageBoxDialog*>(QApplication::activeModalWidget());
        QTest::keyClick(QApplication::activeModalWidget(), key);
    });
}

} // namespace

void MessageBoxDialogTest::boxesHaveTheWindowsLook()
{
    QWidget owner;
    QFont interfaceFont(QStringLiteral("DejaVu Sans"));
    interfaceFont.setPointSizeF(9);
    owner.setFont(interfaceFont);
    owner.show();

    sw::MessageBoxDialog question(
        &owner, QStringLiteral("Quit now?"), QStringLiteral("Quit"), sw::MessageBoxes::OkCancel);
    question.show();
    // The pixels and button positions below count only once the window is shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&question));
    QCOMPARE(question.windowTitle(), QStringLiteral("Quit"));
    QVERIFY(question.isQuestion());
    QCOMPARE(question.textLabel()->text(), QStringLiteral("Quit now?"));
    QCOMPARE(question.textLabel()->font().family(), interfaceFont.family());
    QVERIFY(question.cancelButton());
    QVERIFY(question.okButton()->isDefault());
    // Flat buttons drawn by their style sheet: the blue OK, the white Cancel.
    const QImage picture = question.grab().toImage();
    const QPoint ok = question.okButton()->geometry().center();
    // Four pixels below the button's top edge is fill, above the caption. geometry() is relative
    // to the button's parent, so it matches the picture while the buttons are direct children of
    // the dialog.
    QCOMPARE(picture.pixelColor(ok.x(), question.okButton()->y() + 4), QColor(0x2B, 0x7D, 0xE9));
    const QPoint cancel(question.cancelButton()->x() + 6, question.cancelButton()->y() + 6);
    QCOMPARE(picture.pixelColor(cancel), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(question.width() - 3, 3), QColor(Qt::white));
    // Its edge sets it apart from a white window behind it.
    QVERIFY(picture.pixelColor(0, question.height() / 2) != QColor(Qt::white));

    // With an empty title the box falls back to the program's name, and with Ok alone it has no
    // Cancel button and is no question.
    sw::MessageBoxDialog notice(
        &owner, QStringLiteral("a.pdf\nis already in the list."), {}, sw::MessageBoxes::Ok);
    QVERIFY(!notice.cancelButton());
    QVERIFY(!notice.isQuestion());
    QCOMPARE(notice.windowTitle(), QStringLiteral("Sheetwright"));
}

void MessageBoxDialogTest::answersByKeyboard_data()
{
    // The columns are int, and QFETCH must name that same type, hence the casts of the enum values
    // in the rows.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::newRow("Enter: OK") << int(Qt::Key_Return) << int(sw::MessageBoxes::IdOk);
    QTest::newRow("Escape: Cancel") << int(Qt::Key_Escape) << int(sw::MessageBoxes::IdCancel);
}

void MessageBoxDialogTest::answersByKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, answer);
    QWidget owner;
    owner.show();
    // The program's boxes, as no test stand-in is installed.
    bool skinned = false;
    answerWithKey(Qt::Key(key), skinned);
    QCOMPARE(sw::messageBox(&owner, QStringLiteral("Remove it?"), QStringLiteral("Remove"),
                 sw::MessageBoxes::OkCancel),
        answer);
    QVERIFY(skinned);
}

void MessageBoxDialogTest::aBoxOfAnswersTellsWhichWasChosen()
{
    QWidget owner;
    owner.show();
    const QStringList answers = {"Discard", "Keep", "Finish"};
    sw::MessageBoxDialog box(&owner, QStringLiteral("Quit?"), QStringLiteral("Quit"), answers);
    QCOMPARE(box.answerButtons().size(), 3);
    QVERIFY(box.answerButtons().last()->isDefault());
    QVERIFY(box.cancelButton());
    // One box is opened four times, so an earlier answer must not stick. choice() gives the index
    // in the list: the click on answerButtons()[1] gives 1, Return takes the default, which is the
    // last answer, 2, and both Escape and Cancel give -1.
    QTimer::singleShot(0, [&] { QTest::mouseClick(box.answerButtons()[1], Qt::LeftButton); });
    QCOMPARE(box.choice(), 1);
    QTimer::singleShot(0, [&] { QTest::keyClick(&box, Qt::Key_Return); });
    QCOMPARE(box.choice(), 2);
    QTimer::singleShot(0, [&] { QTest::keyClick(&box, Qt::Key_Escape); });
    QCOMPARE(box.choice(), -1);
    QTimer::singleShot(0, [&] { QTest::mouseClick(box.cancelButton(), Qt::LeftButton); });
    QCOMPARE(box.choice(), -1);
}

// Defines main(). The .moc include after it is needed because the Q_OBJECT class is declared in a
// source file.
SW_PLATFORM_TEST_MAIN(MessageBoxDialogTest)
#include "MessageBoxDialogTest.moc"
