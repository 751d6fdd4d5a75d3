#pragma once

#include <QSize>

class QFontMetrics;
class QPainter;
class QRect;

namespace sw {

class CSkinMenu;

// One entry of a skinned pop-up menu: measures itself and paints itself into its row.
class CSkinMenuItem {
public:
    virtual ~CSkinMenuItem() = default;

    virtual bool isSeparator() const = 0;
    virtual int command() const { return 0; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    virtual QSize measure(const QFontMetrics& metrics) const = 0;
    // Paints the item into its rectangle; highlighted: under the mouse or the keyboard.
    virtual void paint(
        QPainter& painter, const QRect& rect, const CSkinMenu& menu, bool highlighted) const;

private:
    bool m_enabled = true;
};

} // namespace sw
