#pragma once

#include "platform/ChildDialog.h"

#include <memory>

namespace sw {

class CDlg_Main;
class CSkinMenu;
class ImageButton;

// The caption bar across the top of the main window: the program's picture and title, the
// application menu's button and the minimise, maximise (restore, when maximised) and close
// buttons. Dragging its background moves the window; double-clicking it maximises or
// restores it. The menu is built anew each time it opens; its commands run here. Window
// thread only.
class CDlg_Caption : public ChildDialog {
    Q_OBJECT
public:
    static constexpr int templateHeight = 34;

    // Commands of the application menu.
    enum Command {
        ID_PREFERENCES = 32791,
        ID_USER_MANUAL = 32779,
        ID_TECHNICAL_SUPPORT = 32785,
        ID_CHECK_FOR_UPDATE = 32784,
        ID_VISIT_PRODUCT_PAGE = 32787,
        ID_FOLLOW_US = 32786,
        ID_ABOUT = 32778,
        ID_QUIT = 32788,
    };

    explicit CDlg_Caption(CDlg_Main* mainWindow);
    ~CDlg_Caption() override;

    ImageButton* menuButton() const { return m_menuButton; } // 1111
    ImageButton* minimiseButton() const { return m_minimise; } // 1003
    ImageButton* closeButton() const { return m_close; } // 1000
    ImageButton* maximiseButton() const { return m_maximise; } // 1004
    // The maximise button shows the restore pictures while the window is maximised.
    void showMaximised(bool maximised);

    // Builds the application menu and shows it below the menu button.
    void openMenu();
    // The menu last opened (null before the first time).
    CSkinMenu* applicationMenu() const { return m_menu.get(); }
    void runCommand(int command);

    // The user manual beside the executable, and the file opened for it: an HTML copy under
    // the same folder when there is one (the desktop has no reader for the compiled form),
    // else the manual itself.
    static QString manualPath(const QString& moduleFolder);
    static QString manualToOpen(const QString& moduleFolder);
    // The mail link of Technical Support.
    static QString supportMailLink();
    // User Manual with the manual looked for in the given folder: a missing manual is
    // reported, and the desktop is asked to open it either way.
    void openManual(const QString& moduleFolder);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void checkForUpdate();

    CDlg_Main* m_mainWindow;
    ImageButton* m_menuButton;
    ImageButton* m_minimise;
    ImageButton* m_close;
    ImageButton* m_maximise;
    std::unique_ptr<CSkinMenu> m_menu;
};

} // namespace sw
