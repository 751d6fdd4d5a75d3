#pragma once

#include <QWidget>

namespace sw {

class CSkinMenu;

// The frameless pop-up window of an open CSkinMenu: exactly as large as the menu's items, it
// paints them, follows the mouse and the arrow keys, and reports the chosen command once.
// It deletes itself when it closes.
class CSkinMenuWindow : public QWidget {
    Q_OBJECT
public:
    CSkinMenuWindow(const CSkinMenu& menu, QWidget* owner);

    int highlightedItem() const { return m_highlighted; }
    void setHighlightedItem(int index);
    // The item's rectangle in window coordinates.
    QRect itemRect(int index) const;
    int itemAt(const QPoint& point) const;

signals:
    void chosen(int command);
    void closing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void activate(int index);
    void step(int direction);

    const CSkinMenu& m_menu;
    int m_highlighted = -1;
};

} // namespace sw
