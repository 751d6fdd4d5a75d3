#pragma once

#include "CListCtrlEx_SkinUI/CSkinMenuItem.h"

#include <QString>

namespace sw {

class CImageEx;

// A command of a skinned menu: text, an icon and an optional icon for the highlighted look.
// The icons come from RenderManager and go back to it with the item.
class CSkinMenuString : public CSkinMenuItem {
public:
    CSkinMenuString(
        int command, QString text, const QString& iconPath, const QString& selectedIconPath = {});
    ~CSkinMenuString() override;
    CSkinMenuString(const CSkinMenuString&) = delete;
    CSkinMenuString& operator=(const CSkinMenuString&) = delete;

    bool isSeparator() const override { return false; }
    int command() const override { return m_command; }
    const QString& text() const { return m_text; }
    const CImageEx* icon() const { return m_icon; }

    // As high as a row of the menu, as wide as the text and 37 pixels.
    QSize measure(const QFontMetrics& metrics) const override;
    void paint(QPainter& painter, const QRect& rect, const CSkinMenu& menu,
        bool highlighted) const override;

private:
    int m_command;
    QString m_text;
    CImageEx* m_icon = nullptr;
    CImageEx* m_selectedIcon = nullptr;
};

} // namespace sw
