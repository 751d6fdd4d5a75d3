#include "app/TaskContextMenu.h"

#include "CListCtrlEx_SkinUI/CSkinMenu.h"

namespace sw {

TaskContextMenu::TaskContextMenu(QObject* parent)
    : QObject(parent)
{
}

TaskContextMenu::~TaskContextMenu() = default;

void TaskContextMenu::popup(int row, const QPoint& globalPos, QWidget* owner, bool canConvertAgain)
{
    m_row = row;
    m_menu = std::make_unique<CSkinMenu>();
    CSkinMenu& menu = *m_menu;
    const QString base = QStringLiteral("Res/ListCtrl/Menu/");
    if (canConvertAgain) {
        menu.addString(ID_CONVERT_AGAIN, QStringLiteral("Convert Again"), base + "xlsx.png");
    }
    menu.addString(ID_DELETE, QStringLiteral("Delete"), base + "delete.png");
    menu.addSeparator();
    menu.addString(ID_OPEN_SOURCE_FILE, QStringLiteral("Open Source File"), base + "pdf.png");
    menu.addString(
        ID_OPEN_SOURCE_DIRECTORY, QStringLiteral("Open Source Directory"), base + "dir.png");
    menu.addString(ID_OPEN_OUTPUT_FILE, QStringLiteral("Open Output File"), base + "xlsx.png");
    menu.addString(
        ID_OPEN_OUTPUT_DIRECTORY, QStringLiteral("Open Output Directory"), base + "dir.png");
    menu.setImages(base + "menu_left_bg.png", base + "menu_right_bg.png",
        base + "menu_selected.png", base + "menu_separtor.png");
    connect(&menu, &CSkinMenu::triggered, this,
        [this, row](int command) { emit commandChosen(command, row); });
    menu.popup(globalPos, owner);
}

} // namespace sw
