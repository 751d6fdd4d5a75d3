/*
 * Runs a dialog subclass modally and checks which virtual handler each input reaches and which
 * value doModal() returns. The subclass logs handler names in one list, and two flags decide
 * whether initialisation or closing ends the dialog. Since doModal() blocks, input is scheduled
 * before the call and the log is compared after it.
 */
#include "platform/Dialog.h"
#include "tests/platform/PlatformTestMain.h"

#include <QTest>
#include <QTimer>

class DialogTest : public QObject {
    Q_OBJECT
private slots:
    void enterEscapeAndCloseGoThroughHandlers();
    void initialisationThatEndsNeverShows();
};

namespace {

// Records which handler each input reached; ends only when told to.
class RecordingDialog : public sw::Dialog {
public:
    QStringList calls;
    bool endOnClose = false;
    bool endDuringInit = false;

protected:
    bool onInitDialog() override
    {
        calls << "init";
        if (endDuringInit) {
            // Neither Accepted (1) nor Rejected (0), so a 7 from doModal() can only be this code
            // passed through.
            endDialog(7);
        }
        return true;
    }
    // Logs without ending the dialog, so one run can go on to Escape and both closes.
    void onOK() override { calls << "ok"; }
    void onCancel() override { calls << "cancel"; }
    void onClose() override
    {
        calls << "close";
        if (endOnClose) {
            endDialog(Accepted);
        }
    }
};

} // namespace

void DialogTest::enterEscapeAndCloseGoThroughHandlers()
{
    RecordingDialog dialog;
    // Fires only once doModal() runs its event loop.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_Return);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close(); // refused: the handler does not end the dialog
        QVERIFY(dialog.isVisible());
        dialog.endOnClose = true;
        dialog.close();
    });
    const int result = dialog.doModal();
    QCOMPARE(dialog.calls, QStringList({"init", "ok", "cancel", "close", "close"}));
    QCOMPARE(result, int(QDialog::Accepted));
}

void DialogTest::initialisationThatEndsNeverShows()
{
    RecordingDialog dialog;
    dialog.endDuringInit = true;
    QCOMPARE(dialog.doModal(), 7);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.calls, QStringList({"init"}));
}

SW_PLATFORM_TEST_MAIN(DialogTest)
#include "DialogTest.moc"
