// Runs on screens that the offscreen platform is configured to have (tests/app/screens/):
// 1280 x 720, and 1600 x 1000 at 200 % (800 x 500 logical).
#include "app/CDlg_Option.h"
#include "app/CDlg_StatusBar.h"
#include "platform/ImageButton.h"
#include "tests/app/Fixture.h"
#include "tests/app/WindowTestMain.h"

#include <QLineEdit>
#include <QScreen>
#include <QTest>

class SmallScreenTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlIsOnTheScreenNormalAndMaximised();
};

namespace {

// The widget's rectangle in screen coordinates.
QRect onScreen(const QWidget* widget)
{
    // The size comes from the widget itself, without any window frame, in the same logical pixels
    // that availableGeometry() uses, so the two can be compared on the 200 % screen as well.
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

void SmallScreenTest::everyControlIsOnTheScreenNormalAndMaximised()
{
    MainWindowFixture fixture;
    sw::CDlg_Main& window = fixture.window();
    fixture.window().addFiles({fixture.makePdf("a.pdf")}, false);
    const QRect room = window.screen()->availableGeometry();
    // On a taller screen the checks below would pass without testing anything. Heights of 720 and
    // 500 both get through.
    QVERIFY2(room.height() <= 720, "the screen of the test's configuration");
    // A window cannot shrink below its minimum size, so if that were larger than the room, no
    // position could make it fit.
    QVERIFY(window.minimumWidth() <= room.width());
    QVERIFY(window.minimumHeight() <= room.height());

    for (const bool maximised : {false, true}) {
        if (maximised) {
            window.showMaximized();
            QTRY_VERIFY(window.isMaximized());
            QTRY_COMPARE(window.frameGeometry().size(), room.size());
        } else {
            // move() places the frame's corner, not the contents' corner, so from here on only the
            // window's size decides whether it fits.
            window.move(room.topLeft());
        }
        QTRY_VERIFY(room.contains(window.frameGeometry()));
        const sw::CDlg_StatusBar& bar = *window.statusBar();
        const sw::CDlg_Option& panel = *window.optionPanel();
        for (const QWidget* control : {static_cast<const QWidget*>(bar.convertButton()),
                 static_cast<const QWidget*>(bar.addFilesButton()),
                 static_cast<const QWidget*>(panel.pageRangeEdit()),
                 static_cast<const QWidget*>(panel.outputFolderEdit()),
                 static_cast<const QWidget*>(panel.revealButton())}) {
            QVERIFY2(
                room.contains(onScreen(control)), qPrintable(control->metaObject()->className()));
            // Qt clips a child to its parent, so a control can lie within the screen and still be
            // cut off.
            QVERIFY(onScreen(control->parentWidget()).contains(onScreen(control)));
        }
        QVERIFY(panel.previewFrame().height() >= 40);
    }
}

SW_WINDOW_TEST_MAIN(SmallScreenTest)
#include "SmallScreenTest.moc"
