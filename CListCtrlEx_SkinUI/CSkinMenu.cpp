/*
 * Builds a menu from items and skin pictures and shows it in a separate pop-up window. The items
 * measure themselves with the skin font; popup() adds up those sizes to place the window and
 * forwards its signals as the menu's own. The window reads the items and pictures through a
 * reference to the menu, so the menu must outlive it. Items have to be added before popup(), since
 * the window takes its size once, when it is built.
 */
#include "CListCtrlEx_SkinUI/CSkinMenu.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "CListCtrlEx_SkinUI/CSkinMenuSeparator.h"
#include "CListCtrlEx_SkinUI/CSkinMenuString.h"
#include "CListCtrlEx_SkinUI/CSkinMenuWindow.h"
#include "CListCtrlEx_SkinUI/RenderManager.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace sw {

CSkinMenu::CSkinMenu(QObject* parent)
    : QObject(parent)
{
}

CSkinMenu::~CSkinMenu()
{
    // The window goes first because it paints from this menu. The guarded pointer is already null
    // if the window has deleted itself after closing.
    if (m_window) {
        delete m_window.data();
    }
    RenderManager& manager = RenderManager::instance();
    for (CImageEx* image : {m_leftStrip, m_background, m_highlight, m_separator}) {
        manager.releaseImage(image);
    }
}

void CSkinMenu::addString(
    int command, const QString& text, const QString& iconPath, const QString& selectedIconPath)
{
    m_items.push_back(std::make_unique<CSkinMenuString>(command, text, iconPath, selectedIconPath));
}

void CSkinMenu::addSeparator()
{
    m_items.push_back(std::make_unique<CSkinMenuSeparator>());
}

void CSkinMenu::setItemEnabled(int command, bool enabled)
{
    for (auto& item : m_items) {
        // A separator also reports command 0, so it is skipped explicitly. Items sharing a command
        // all change together.
        if (!item->isSeparator() && item->command() == command) {
            item->setEnabled(enabled);
        }
    }
}

void CSkinMenu::setPicture(CImageEx*& slot, const QString& path)
{
    RenderManager& manager = RenderManager::instance();
    manager.releaseImage(slot);
    slot = path.isEmpty() ? nullptr : manager.getImage(path);
    if (slot) {
        slot->setMargins(2, 2, 2, 2);
    }
}

void CSkinMenu::setImages(const QString& leftStrip, const QString& background,
    const QString& highlight, const QString& separator)
{
    // An empty path leaves null: the items then fill strip, background and highlight with plain
    // colours, and draw no separator line.
    setPicture(m_leftStrip, leftStrip);
    setPicture(m_background, background);
    setPicture(m_highlight, highlight);
    setPicture(m_separator, separator);
}

QSize CSkinMenu::itemSize(int index) const
{
    return m_items[index]->measure(QFontMetrics(skinFont()));
}

QSize CSkinMenu::windowSize() const
{
    // Texts 80 and 60 pixels wide with a separator between them give 117 by 24 + 3 + 24 = 51.
    QSize size(0, 0);
    for (int index = 0; index < itemCount(); ++index) {
        const QSize item = itemSize(index);
        size.setWidth(std::max(size.width(), item.width()));
        size.setHeight(size.height() + item.height());
    }
    return size;
}

CSkinMenuWindow* CSkinMenu::window() const
{
    return m_window.data();
}

CSkinMenuWindow* CSkinMenu::popup(const QPoint& globalPos, QWidget* owner)
{
    if (m_window) {
        // Closing the old window emits aboutToHide() before the new one exists.
        m_window->close();
    }
    auto* window = new CSkinMenuWindow(*this, owner);
    m_window = window;
    connect(window, &CSkinMenuWindow::chosen, this, &CSkinMenu::triggered);
    connect(window, &CSkinMenuWindow::closing, this, &CSkinMenu::aboutToHide);
    QPoint at = globalPos;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        const QSize size = windowSize();
        // QRect::right() is the last pixel inside, hence the + 1. On an area 1920 wide, a 150 wide
        // menu at x 1900 would end at 2050, so it flips to the left of the point, at 1750. If that
        // passes the left edge, it starts at the edge instead.
        if (at.x() + size.width() > area.right() + 1) {
            at.setX(std::max(area.left(), at.x() - size.width()));
        }
        if (at.y() + size.height() > area.bottom() + 1) {
            at.setY(std::max(area.top(), at.y() - size.height()));
        }
    }
    window->move(at);
    window->show();
    return window;
}

} // namespace sw
