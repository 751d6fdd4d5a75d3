/*
 * Works the main window's title bar: its buttons, the application menu, the commands behind the
 * menu and the keys that run them, and last the version text handed to the updater. Commands that
 * leave the program are recorded as texts in fixture.shell.calls, "open " or "start " followed by
 * the target, and message boxes in fixture.boxes, so the tests compare lists. A step that opens a
 * modal dialog needs whenModalShows before it, as the handler there is what closes the dialog.
 */
#include "CListCtrlEx_SkinUI/CSkinMenu.h"
#include "CListCtrlEx_SkinUI/CSkinMenuSeparator.h"
#include "CListCtrlEx_SkinUI/CSkinMenuString.h"
#include "CListCtrlEx_SkinUI/CSkinMenuWindow.h"
#include "app/CDlg_Caption.h"
#include "app/CDlg_NoItemUI.h"
#include "app/CDlg_aboutTessaly.h"
#include "app/Dlg_MoreSetting.h"
#include "app/UpdaterCommand.h"
#include "platform/ImageButton.h"
#include "tests/app/Fixture.h"
#include "tests/app/ModalSteps.h"
#include "tests/app/WindowTestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

class CaptionTest : public QObject {
    Q_OBJECT
private slots:
    void buttonsSitAtTheRightAndMaximiseToggles();
    void menuListsItsCommandsBelowTheButton();
    void commandsReachTheDesktop();
    void userManual();
    void desktopKeysRunTheCommands();
    void updaterVersionText_data();
    void updaterVersionText();
};

// Checks the row of buttons from right to left: close, maximise, minimise, menu. QRect::right() is
// the last column inside, so neighbours touch when right() + 1 equals the next x. In a bar 800
// wide the close button ends at column 798 and leaves 799 free.
void CaptionTest::buttonsSitAtTheRightAndMaximiseToggles()
{
    MainWindowFixture fixture;
    sw::CDlg_Main& window = fixture.window();
    sw::CDlg_Caption& caption = *window.captionBar();
    const int w = caption.closeButton()->width();
    QCOMPARE(caption.closeButton()->geometry().right(), caption.width() - 2);
    QCOMPARE(caption.maximiseButton()->geometry().right() + 1, caption.closeButton()->x());
    QCOMPARE(caption.minimiseButton()->geometry().right() + 1, caption.maximiseButton()->x());
    QCOMPARE(caption.menuButton()->geometry().right() + 1, caption.minimiseButton()->x());
    for (sw::ImageButton* button :
        {caption.minimiseButton(), caption.maximiseButton(), caption.menuButton()}) {
        QCOMPARE(button->width(), w);
        QVERIFY(button->isVisible() && button->isEnabled());
    }

    // The button and a double click on the bar maximise and restore; the list takes the room.
    const QSize before = window.size();
    // Nothing has been added, so the placeholder's width stands for the room the list would get.
    const int listWidth = window.placeholder()->width();
    const QImage maximise = caption.maximiseButton()->currentImage();
    // The four steps go maximise by button, restore by double click, maximise by double click,
    // restore by button, so both controls are tried in both directions. The window system may
    // answer later, hence the QTRY checks.
    QTest::mouseClick(caption.maximiseButton(), Qt::LeftButton);
    QTRY_VERIFY(window.isMaximized());
    QTRY_VERIFY(window.placeholder()->width() > listWidth);
    // The picture and the tool tip must follow the window's state, not merely the click.
    QVERIFY(caption.maximiseButton()->currentImage() != maximise);
    QCOMPARE(caption.maximiseButton()->toolTip(), QStringLiteral("Restore"));
    QTest::mouseDClick(&caption, Qt::LeftButton, {}, QPoint(200, 15));
    QTRY_VERIFY(!window.isMaximized());
    QTRY_COMPARE(window.size(), before);
    QTest::mouseDClick(&caption, Qt::LeftButton, {}, QPoint(200, 15));
    QTRY_VERIFY(window.isMaximized());
    QTest::mouseClick(caption.maximiseButton(), Qt::LeftButton);
    QTRY_VERIFY(!window.isMaximized());

    QTest::mouseClick(caption.minimiseButton(), Qt::LeftButton);
    QTRY_VERIFY(window.isMinimized());
}

void CaptionTest::menuListsItsCommandsBelowTheButton()
{
    MainWindowFixture fixture;
    sw::CDlg_Caption& caption = *fixture.window().captionBar();
    QTest::mouseClick(caption.menuButton(), Qt::LeftButton);
    sw::CSkinMenu* menu = caption.applicationMenu();
    // The click returns with the pop-up still open, so its window and items can be examined from
    // here on.
    QVERIFY(menu && menu->window());
    // Under the button, 5 pixels up, from its left edge (or ending there when the screen's
    // edge is nearer, as pop-up menus do).
    const QPoint buttonCorner = caption.menuButton()->mapToGlobal(QPoint(0, 0));
    const int right = caption.screen()->availableGeometry().right();
    const int menuWidth = menu->window()->width();
    // right is the last usable column, so right + 1 is the first one outside. With right at 1919
    // and a menu 200 wide, a button at x 1720 keeps the menu at 1720, as 1920 is not beyond 1920;
    // at 1721 the menu moves to 1521 and ends at the button's left edge.
    const int x = buttonCorner.x() + menuWidth > right + 1 ? buttonCorner.x() - menuWidth
                                                           : buttonCorner.x();
    QCOMPARE(
        menu->window()->pos(), QPoint(x, buttonCorner.y() + caption.menuButton()->height() - 5));

    // Separators are listed as "-".
    const QStringList expected = {"32791 Preferences...", "32779 User Manual",
        "32785 Technical Support", "-", "32784 Check for Updates...", "32787 Visit Product Page",
        "-", "32786 Follow Us", "32778 About Sheetwright", "32788 Quit this App"};
    // Turns the menu into texts of command number and label, so one comparison covers the order,
    // the numbers and the wording. An item that is not a string item has to be a separator, or the
    // test stops there.
    QStringList listed;
    for (int index = 0; index < menu->itemCount(); ++index) {
        const auto* item = dynamic_cast<const sw::CSkinMenuString*>(&menu->item(index));
        if (item) {
            QVERIFY2(item->icon(), qPrintable(item->text() + " has no icon"));
            listed << QString::number(item->command()) + ' ' + item->text();
        } else {
            QVERIFY(dynamic_cast<const sw::CSkinMenuSeparator*>(&menu->item(index)));
            listed << "-";
        }
    }
    QCOMPARE(listed, expected);
    QVERIFY(menu->leftStripImage() && menu->backgroundImage() && menu->highlightImage()
        && menu->separatorImage());

    // Choosing Preferences... in the pop-up opens the Preferences dialog.
    bool done = false;
    // Item 0 is Preferences..., as the list above has just shown. The handler must be in place
    // before the click, and done is polled because the dialog may open only after the click has
    // been handled.
    whenModalShows<sw::Dlg_MoreSetting>([](sw::Dlg_MoreSetting& dialog) { dialog.close(); }, done);
    QTest::mouseClick(menu->window(), Qt::LeftButton, {}, menu->window()->itemRect(0).center());
    QTRY_VERIFY(done);
}

// Runs the commands through runCommand, without the menu. The order of the first three calls fixes
// the indexes used below: 0 is the support mail, 1 the product page, 2 the page to follow.
void CaptionTest::commandsReachTheDesktop()
{
    MainWindowFixture fixture;
    sw::CDlg_Main& window = fixture.window();
    sw::CDlg_Caption& caption = *window.captionBar();

    caption.runCommand(sw::CDlg_Caption::ID_TECHNICAL_SUPPORT);
    caption.runCommand(sw::CDlg_Caption::ID_VISIT_PRODUCT_PAGE);
    caption.runCommand(sw::CDlg_Caption::ID_FOLLOW_US);
    QCOMPARE(fixture.shell.calls.size(), 3);
    for (const QString& call : fixture.shell.calls) {
        QVERIFY2(call.startsWith("open "), qPrintable(call));
    }
    // A new message with subject and body, as a valid link (the shell reads it strictly).
    const QUrl mail(fixture.shell.calls[0].mid(5), QUrl::StrictMode);
    QVERIFY(mail.isValid());
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    QVERIFY(mail.path().contains('@'));
    const QUrlQuery query(mail);
    QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("Hello"));
    QCOMPARE(query.queryItemValue("Body", QUrl::FullyDecoded), QStringLiteral("This is a test"));
    for (const int web : {1, 2}) {
        const QUrl page(fixture.shell.calls[web].mid(5), QUrl::StrictMode);
        QVERIFY(page.isValid() && page.scheme().startsWith("http") && !page.host().isEmpty());
    }
    QVERIFY(fixture.shell.calls[1] != fixture.shell.calls[2]);

    // Without this the three earlier calls would stand before the updater's in the comparison.
    fixture.shell.calls.clear();
    caption.runCommand(sw::CDlg_Caption::ID_CHECK_FOR_UPDATE);
    QCOMPARE(fixture.shell.calls, QStringList {"start " + window.moduleFolder() + "Auto_Update"});
    // value(0) gives an empty list when no start was recorded, so the size check fails before
    // arguments[0] could reach outside the list.
    const QStringList arguments = fixture.shell.startArguments.value(0);
    QCOMPARE(arguments.size(), 6);
    // The revision is not zero, so all four parts are passed on; updaterVersionText covers the
    // shorter forms.
    QCOMPARE(arguments[0], QStringLiteral("1.0.0.1"));
    QCOMPARE(arguments[1], QCoreApplication::applicationFilePath());
    QVERIFY(QUrl(arguments[2], QUrl::StrictMode).isValid());
    QCOMPARE(arguments.mid(3), (QStringList {"App_Update.xml", "Sheetwright", "1"}));

    bool done = false;
    // runCommand returns only once this dialog is closed, so its labels are read inside the
    // handler and the OK click at the end lets the test go on. That is also why done needs no
    // waiting below.
    whenModalShows<sw::CDlg_aboutTessaly>(
        [](sw::CDlg_aboutTessaly& about) {
            QCOMPARE(about.windowTitle(), QStringLiteral("About Sheetwright"));
            QCOMPARE(about.versionLabel()->text(), QStringLiteral("Version 1.0.0.1"));
            // What the program is, and its licence.
            QVERIFY(about.descriptionLabel()->text().startsWith(
                "Turns the text of PDF pages into spreadsheets"));
            QCOMPARE(about.licenceLabel()->text(),
                QStringLiteral("Free software under the GNU Affero General Public License, "
                               "version 3 or later."));
            QTest::mouseClick(about.okButton(), Qt::LeftButton);
        },
        done);
    caption.runCommand(sw::CDlg_Caption::ID_ABOUT);
    QVERIFY(done);

    // Looked at before the click, to show that none of the commands above ended the window.
    QVERIFY(!window.isEnded());
    QTest::mouseClick(caption.closeButton(), Qt::LeftButton);
    QVERIFY(window.isEnded());
}

// Looks for the manual in a temporary folder first empty, then filled, and finally in the folder
// of the build. The folder passed to openManual ends in a slash because the relative path is
// simply appended.
void CaptionTest::userManual()
{
    MainWindowFixture fixture;
    sw::CDlg_Caption& caption = *fixture.window().captionBar();
    QTemporaryDir module;
    const QString folder = module.path() + '/';
    const QString chm = folder + "Res/Operation manual/manual.chm";

    // Missing: said once, and the desktop is still asked to open it.
    caption.openManual(folder);
    QCOMPARE(fixture.boxes.shown.size(), 1);
    QCOMPARE(fixture.boxes.shown[0].text,
        QStringLiteral("The user manual (manual.chm) is missing.\nPlease contact Sheetwright "
                       "support."));
    QCOMPARE(fixture.boxes.shown[0].caption, QStringLiteral("User Manual"));
    QCOMPARE(fixture.shell.calls, QStringList {"open " + chm});

    // Present with its HTML copy: the copy opens, nothing is said.
    QVERIFY(QDir().mkpath(folder + "Res/Operation manual"));
    // Both files exist here, so the result shows that the HTML copy is preferred to the .chm. Each
    // QFile closes at the end of its turn, which puts the text on disk before openManual looks.
    for (const QString& name : {chm, folder + "Res/Operation manual/manual.html"}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE html><title>manual</title>");
    }
    fixture.shell.calls.clear();
    caption.openManual(folder);
    // The boxes were not cleared, so a count still at 1 means that this second call showed none.
    QCOMPARE(fixture.boxes.shown.size(), 1);
    QCOMPARE(
        fixture.shell.calls, QStringList {"open " + folder + "Res/Operation manual/manual.html"});

    // The build ships both beside the executable.
    const QString shipped = fixture.window().moduleFolder() + "Res/Operation manual/";
    for (const char* name : {"manual.chm", "manual.html"}) {
        QFile file(shipped + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray text = file.readAll();
        // Holds for both names: the file called manual.chm has to contain HTML text too.
        QVERIFY(text.startsWith("<!DOCTYPE html>"));
        QVERIFY(text.contains("Page range"));
    }
}

// Ctrl+O opens the file dialog, F1 the manual, Ctrl+comma the preferences and Ctrl+Q ends the
// window. The last has to stay last, since the other keys need a window that is still running.
void CaptionTest::desktopKeysRunTheCommands()
{
    MainWindowFixture fixture;
    sw::CDlg_Main& window = fixture.window();
    window.activateWindow();
    // Shortcuts work only in the active window, and activation may take a moment. The same wait is
    // repeated after the preferences dialog, which took the activation away.
    QTRY_VERIFY(window.isActiveWindow());
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(fixture.dialogs.opened, 1);
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(fixture.shell.calls.size(), 1);
    QVERIFY(fixture.shell.calls[0].endsWith("Res/Operation manual/manual.html"));
    bool done = false;
    whenModalShows<sw::Dlg_MoreSetting>([](sw::Dlg_MoreSetting& dialog) { dialog.close(); }, done);
    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    QTRY_VERIFY(done);
    QVERIFY(!window.isEnded());
    window.activateWindow();
    QTRY_VERIFY(window.isActiveWindow());
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(window.isEnded());
}

// The four parts are kept when the third or fourth is not zero; otherwise only the first two
// remain. Text that is not four numbers of at most 65535, or that is all zeros, gives an empty
// version.
void CaptionTest::updaterVersionText_data()
{
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<QString>("text");
    QTest::newRow("build or revision set") << "1.0.0.1"
                                           << "1.0.0.1";
    QTest::newRow("build set") << "0.0.3.0"
                               << "0.0.3.0";
    QTest::newRow("only major and minor") << "2.5.0.0"
                                          << "2.5";
    QTest::newRow("only major") << "3.0.0.0"
                                << "3.0";
    QTest::newRow("all zero") << "0.0.0.0"
                              << "";
    QTest::newRow("largest parts") << "65535.0.0.65535"
                                   << "65535.0.0.65535";
    // 65536 is one more than 16 bits can hold. It must make the whole text empty, not wrap round
    // to 0.0.0.1.
    QTest::newRow("part too large") << "65536.0.0.1"
                                    << "";
    QTest::newRow("three parts") << "1.2.3"
                                 << "";
    QTest::newRow("not a number") << "1.x.0.0"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void CaptionTest::updaterVersionText()
{
    QFETCH(QString, fileVersion);
    QFETCH(QString, text);
    QCOMPARE(sw::UpdaterCommand::versionText(fileVersion), text);
    // The six arguments stay six whatever the version and the path hold.
    const QString path = "/opt/My Tools/sheetwright \"new\"";
    QCOMPARE(sw::UpdaterCommand::arguments(fileVersion, path, "https://updates.example/"),
        (QStringList {
            text, path, "https://updates.example/", "App_Update.xml", "Sheetwright", "1"}));
}

SW_WINDOW_TEST_MAIN(CaptionTest)
#include "CaptionTest.moc"
