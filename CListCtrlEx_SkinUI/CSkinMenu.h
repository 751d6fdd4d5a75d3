#pragma once

#include "CListCtrlEx_SkinUI/ISkinControl.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QPoint;
class QWidget;

namespace sw {

class CImageEx;
class CSkinMenuItem;
class CSkinMenuWindow;

// An owner-drawn pop-up menu: string items and separators painted from four skin pictures
// (left strip, background, highlighted item, separator; each nine-sliced with 2-pixel
// margins). It shows as a frameless pop-up exactly as large as its items. Pictures come from
// RenderManager and go back to it with the menu.
class CSkinMenu : public QObject, public ISkinControl {
    Q_OBJECT
public:
    static constexpr int itemHeight = 24;
    static constexpr int separatorHeight = 3;
    static constexpr int stripWidth = 24;

    explicit CSkinMenu(QObject* parent = nullptr);
    ~CSkinMenu() override;

    void addString(int command, const QString& text, const QString& iconPath = {},
        const QString& selectedIconPath = {});
    void addSeparator();
    void setItemEnabled(int command, bool enabled);
    void setImages(const QString& leftStrip, const QString& background, const QString& highlight,
        const QString& separator);

    int itemCount() const { return static_cast<int>(m_items.size()); }
    const CSkinMenuItem& item(int index) const { return *m_items[index]; }
    // Each item's size as measured with the menu's font.
    QSize itemSize(int index) const;
    // The pop-up's size: the widest item by the sum of the item heights.
    QSize windowSize() const;

    const CImageEx* leftStripImage() const { return m_leftStrip; }
    const CImageEx* backgroundImage() const { return m_background; }
    const CImageEx* highlightImage() const { return m_highlight; }
    const CImageEx* separatorImage() const { return m_separator; }

    // Shows the menu with its top-left corner at a screen point (kept on the screen) and
    // returns at once; a chosen command arrives through triggered(). The pop-up closes on a
    // choice, on Escape and on a click elsewhere.
    CSkinMenuWindow* popup(const QPoint& globalPos, QWidget* owner = nullptr);
    // The pop-up while it is open.
    CSkinMenuWindow* window() const;

signals:
    void triggered(int command);
    void aboutToHide();

private:
    void setPicture(CImageEx*& slot, const QString& path);

    std::vector<std::unique_ptr<CSkinMenuItem>> m_items;
    CImageEx* m_leftStrip = nullptr;
    CImageEx* m_background = nullptr;
    CImageEx* m_highlight = nullptr;
    CImageEx* m_separator = nullptr;
    QPointer<CSkinMenuWindow> m_window;
};

} // namespace sw
