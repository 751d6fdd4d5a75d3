#pragma once

#include <QColor>
#include <QFont>

namespace sw {

// The colour set and font every skinned control carries. The font is the image cache's
// default font until the owner sets another.
class ISkinControl {
public:
    ISkinControl();
    virtual ~ISkinControl() = default;

    void setSkinFont(const QFont& font) { m_font = font; }
    const QFont& skinFont() const { return m_font; }

    QColor normalTextColor() const { return QColor(0, 0, 0); }
    QColor selectedTextColor() const { return QColor(255, 255, 255); }
    QColor disabledTextColor() const { return QColor(128, 128, 128); }
    QColor backgroundColor() const { return QColor(255, 255, 255); }
    QColor greyTextColor() const { return QColor(128, 128, 128); }

private:
    QFont m_font;
};

} // namespace sw
