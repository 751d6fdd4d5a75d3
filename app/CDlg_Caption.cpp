#include "app/CDlg_Caption.h"

#include "CListCtrlEx_SkinUI/CSkinMenu.h"
#include "app/BarPainting.h"
#include "app/CDlg_Main.h"
#include "app/CDlg_aboutTessaly.h"
#include "app/DesktopOpening.h"
#include "app/SkinButton.h"
#include "app/UpdaterCommand.h"
#include "platform/ImageButton.h"
#include "platform/MessageBoxes.h"
#include "platform/Shell.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QUrl>

#include <functional>

namespace sw {

CDlg_Caption::CDlg_Caption(CDlg_Main* mainWindow)
    : ChildDialog(mainWindow)
    , m_mainWindow(mainWindow)
    , m_menuButton(makeSkinButton(this, QStringLiteral("Res/Caption/Option/"), false))
    , m_minimise(makeSkinButton(this, QStringLiteral("Res/Caption/Min/"), false))
    , m_close(makeSkinButton(this, QStringLiteral("Res/Caption/Exit/"), false))
    , m_maximise(makeSkinButton(this, QStringLiteral("Res/Caption/Max/"), true))
{
    setDragsWindow(true);
    resize(width(), templateHeight);
    m_maximise->setToolTip(QStringLiteral("Maximize"));
    m_minimise->setToolTip(QStringLiteral("Minimize"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_menuButton->setToolTip(QStringLiteral("Menu"));
    connect(m_maximise, &ImageButton::clicked, m_mainWindow, &CDlg_Main::toggleMaximised);
    connect(m_close, &ImageButton::clicked, this, [this] { runCommand(ID_QUIT); });
    connect(m_minimise, &ImageButton::clicked, m_mainWindow, &QWidget::showMinimized);
    connect(m_menuButton, &ImageButton::clicked, this, &CDlg_Caption::openMenu);

    // The desktop's keys for the menu's commands, anywhere in the window.
    const auto key = [this](const QKeySequence& keys, const std::function<void()>& run) {
        auto* shortcut = new QShortcut(keys, m_mainWindow);
        connect(shortcut, &QShortcut::activated, this, run);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { m_mainWindow->runAddFiles(); });
    key(QKeySequence(Qt::Key_F1), [this] { runCommand(ID_USER_MANUAL); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { runCommand(ID_QUIT); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Comma), [this] { runCommand(ID_PREFERENCES); });
}

// Defined here, where CSkinMenu is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete the menu.
CDlg_Caption::~CDlg_Caption() = default;

void CDlg_Caption::resizeEvent(QResizeEvent*)
{
    const int w = m_close->width();
    // Placed from the right, one pixel in, so the border stays visible. With a bar 1000 wide and
    // buttons 30 wide, close is at 969, maximise at 939, minimise at 909 and the menu at 879. The
    // close button's width serves as the step for all four.
    m_close->move(width() - 1 - w, 1);
    m_maximise->move(m_close->x() - w, 1);
    m_minimise->move(m_maximise->x() - w, 1);
    m_menuButton->move(m_minimise->x() - w, 1);
}

void CDlg_Caption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    BarPainting::paint(painter, rect());
    const QIcon icon = m_mainWindow->windowIcon();
    if (!icon.isNull()) {
        // Centred by height: in a bar 34 high the 18-pixel icon starts at (34 - 18) / 2 = 8. It
        // ends at x = 30, eight pixels before the title.
        icon.paint(&painter, QRect(12, (height() - 18) / 2, 18, 18));
    }
    painter.setPen(QColor(4, 4, 4));
    painter.setFont(font());
    painter.drawText(QRect(38, 0, width() / 2, height()), Qt::AlignLeft | Qt::AlignVCenter,
        m_mainWindow->windowTitle());
}

void CDlg_Caption::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_mainWindow->toggleMaximised();
    }
    // Accepted for other buttons too, so the double click does not travel on to the main window.
    event->accept();
}

void CDlg_Caption::showMaximised(bool maximised)
{
    setSkinImages(*m_maximise,
        maximised ? QStringLiteral("Res/Caption/Restore/") : QStringLiteral("Res/Caption/Max/"));
    m_maximise->setToolTip(maximised ? QStringLiteral("Restore") : QStringLiteral("Maximize"));
}

void CDlg_Caption::closeEvent(QCloseEvent* event)
{
    // The bar never closes by itself. The request becomes one to close the main window, which may
    // still refuse it.
    event->ignore();
    runCommand(ID_QUIT);
}

void CDlg_Caption::openMenu()
{
    // Kept in a member, because the menu has to live on after this function returns. Opening it
    // again destroys the previous one.
    m_menu = std::make_unique<CSkinMenu>();
    CSkinMenu& menu = *m_menu;
    const QString base = QStringLiteral("Res/Caption/menu/");
    // Each icon has a white form for the highlighted item.
    const auto add = [&](int command, const char* text, const char* icon) {
        // The name "advanced" gives advanced.png and, for the highlighted state,
        // advanced_selected.png.
        menu.addString(command, QString::fromLatin1(text), base + icon + ".png",
            base + icon + "_selected.png");
    };
    add(ID_PREFERENCES, "Preferences...", "advanced");
    add(ID_USER_MANUAL, "User Manual", "manual");
    add(ID_TECHNICAL_SUPPORT, "Technical Support", "feedback");
    menu.addSeparator();
    add(ID_CHECK_FOR_UPDATE, "Check for Updates...", "update");
    add(ID_VISIT_PRODUCT_PAGE, "Visit Product Page", "website");
    menu.addSeparator();
    add(ID_FOLLOW_US, "Follow Us", "followus");
    add(ID_ABOUT, "About Sheetwright", "about");
    add(ID_QUIT, "Quit this App", "quit");
    menu.setImages(base + "menu_left_bg.png", base + "menu_right_bg.png",
        base + "menu_selected.png", base + "menu_separtor.png");
    // The pop-up may close this bar's window; the command runs once the menu is gone.
    connect(&menu, &CSkinMenu::triggered, this, &CDlg_Caption::runCommand, Qt::QueuedConnection);
    // Five pixels above the button's lower edge, so the menu overlaps the button slightly: with a
    // button 32 high it opens at y = 27 of the button.
    const QPoint corner = m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height() - 5));
    menu.popup(corner, this);
}

void CDlg_Caption::runCommand(int command)
{
    switch (command) {
    case ID_PREFERENCES:
        m_mainWindow->runPreferences();
        break;
    case ID_USER_MANUAL:
        openManual(m_mainWindow->moduleFolder());
        break;
    case ID_TECHNICAL_SUPPORT:
        DesktopOpening::openAddress(m_mainWindow, supportMailLink(), QStringLiteral("a new mail"));
        break;
    case ID_CHECK_FOR_UPDATE:
        checkForUpdate();
        break;
    case ID_VISIT_PRODUCT_PAGE:
        DesktopOpening::openAddress(m_mainWindow, QStringLiteral(SHEETWRIGHT_PRODUCT_PAGE),
            QStringLiteral("the product page"));
        break;
    case ID_FOLLOW_US:
        DesktopOpening::openAddress(
            m_mainWindow, QStringLiteral(SHEETWRIGHT_SOCIAL_PAGE), QStringLiteral("the page"));
        break;
    case ID_ABOUT: {
        CDlg_aboutTessaly about(m_mainWindow);
        about.doModal();
        break;
    }
    case ID_QUIT:
        m_mainWindow->close();
        break;
    default:
        break;
    }
}

QString CDlg_Caption::manualPath(const QString& moduleFolder)
{
    // The folder must end with '/', since the texts are joined as they are.
    // RenderManager::moduleFolder() cuts that slash off, so its result does not fit here.
    return moduleFolder + QStringLiteral("Res/Operation manual/manual.chm");
}

QString CDlg_Caption::manualToOpen(const QString& moduleFolder)
{
    const QString html = moduleFolder + QStringLiteral("Res/Operation manual/manual.html");
    return QFileInfo::exists(html) ? html : manualPath(moduleFolder);
}

QString CDlg_Caption::supportMailLink()
{
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(QStringLiteral(SHEETWRIGHT_SUPPORT_EMAIL));
    link.setQuery(QStringLiteral("subject=Hello&Body=This is a test"));
    // Full encoding turns the spaces of the query into %20, as in "This%20is%20a%20test", so the
    // link holds no raw blanks.
    return link.toString(QUrl::FullyEncoded);
}

void CDlg_Caption::openManual(const QString& folder)
{
    if (!QFileInfo::exists(manualPath(folder))) {
        messageBox(m_mainWindow,
            QStringLiteral("The user manual (manual.chm) is missing.\nPlease contact Sheetwright "
                           "support."),
            QStringLiteral("User Manual"));
    }
    DesktopOpening::openAddress(
        m_mainWindow, manualToOpen(folder), QStringLiteral("the user manual"));
}

void CDlg_Caption::checkForUpdate()
{
    // Failures to start the updater are not reported.
    Shell::current().startProcess(UpdaterCommand::program(m_mainWindow->moduleFolder()),
        UpdaterCommand::arguments(QStringLiteral(SHEETWRIGHT_VERSION),
            QCoreApplication::applicationFilePath(), QStringLiteral(SHEETWRIGHT_UPDATE_MANIFEST)));
}

} // namespace sw
