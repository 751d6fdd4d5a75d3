#pragma once

#include <QObject>
#include <QPoint>

#include <memory>

class QWidget;

namespace sw {

class CSkinMenu;

// The menu a right click on a task row opens: Convert Again (for a task that ran), Delete,
// then opening the PDF, its folder, the output file and its folder. It remembers the row it was
// opened on and tells the chosen command with that row. Window thread only.
class TaskContextMenu : public QObject {
    Q_OBJECT
public:
    enum Command {
        ID_DELETE = 32780,
        ID_OPEN_SOURCE_FILE = 32781,
        ID_OPEN_OUTPUT_FILE = 32782,
        ID_OPEN_OUTPUT_DIRECTORY = 32783,
        ID_OPEN_SOURCE_DIRECTORY = 32790,
        ID_CONVERT_AGAIN = 32792,
    };

    explicit TaskContextMenu(QObject* parent = nullptr);
    ~TaskContextMenu() override;

    // Builds the menu for the row and shows it at the screen point; Convert Again is offered
    // when canConvertAgain.
    void popup(int row, const QPoint& globalPos, QWidget* owner, bool canConvertAgain);
    // The menu last built (null before the first); the row it was opened on.
    CSkinMenu* menu() const { return m_menu.get(); }
    int row() const { return m_row; }

signals:
    void commandChosen(int command, int row);

private:
    std::unique_ptr<CSkinMenu> m_menu;
    int m_row = -1;
};

} // namespace sw
