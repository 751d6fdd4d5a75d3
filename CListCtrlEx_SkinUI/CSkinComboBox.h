#pragma once

#include "CListCtrlEx_SkinUI/ISkinControl.h"

#include <QComboBox>

#include <array>

namespace sw {

class CImageEx;
class CSkinComboBox_Edit;
class CSkinComboBox_ListBox;

// A drop-down list box drawn from skin pictures: a nine-sliced frame (normal and pressed,
// 3-pixel margins), an arrow button (normal, highlight, pressed, disabled) and an inner
// one-pixel line. Its edit part is read-only, so a click anywhere drops or closes the list, as
// in any desktop program: a click opens it and leaves it open, a click on an entry chooses it,
// and pressing, dragging to an entry and releasing chooses too. The keyboard reaches the box
// (Tab) and changes its entry (arrows) or opens the list (Alt+Down, F4, Space). Its list part
// paints each entry with an icon. Pictures come from RenderManager and go back to it with the
// box.
class CSkinComboBox : public QComboBox, public ISkinControl {
    Q_OBJECT
public:
    static constexpr int entryIconCount = 4;

    explicit CSkinComboBox(QWidget* parent = nullptr);
    ~CSkinComboBox() override;

    void setFrameImages(const QString& normal, const QString& pressed);
    void setArrowImages(const QString& normal, const QString& highlight, const QString& pressed,
        const QString& disabled);
    void setEntryIcon(int index, const QString& path);
    const CImageEx* entryIcon(int index) const;
    // The height of the selection field; the box is that plus its frame.
    void setSelectionFieldHeight(int height);
    void setArrowWidth(int width) { m_arrowWidth = width; }
    // Adds an entry with its item data.
    void addEntry(const QString& text, int data);

    QRect arrowRect() const;
    bool isHovered() const { return m_hover; }
    bool isArrowHovered() const { return m_arrowHover; }
    bool isPressed() const { return m_pressed; }
    bool isListOpen() const { return m_listOpen; }
    CSkinComboBox_Edit* editPart() const { return m_edit; }
    CSkinComboBox_ListBox* listPart() const { return m_list; }

    // A click on the box (or its read-only edit part): toggles the list.
    void pressField();

    void showPopup() override;
    void hidePopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setPicture(CImageEx*& slot, const QString& path, int margin = 0);
    void placeEdit();
    void trackArrowHover(const QPoint& point);

    CImageEx* m_frameNormal = nullptr;
    CImageEx* m_framePressed = nullptr;
    std::array<CImageEx*, 4> m_arrow {};
    std::array<CImageEx*, entryIconCount> m_entryIcons {};
    CSkinComboBox_Edit* m_edit = nullptr;
    CSkinComboBox_ListBox* m_list = nullptr;
    int m_arrowWidth = 17;
    int m_fieldHeight = 19;
    bool m_hover = false;
    bool m_arrowHover = false;
    bool m_pressed = false;
    bool m_listOpen = false;
    // The list opened on a press: the release of that press leaves it open, unless the mouse
    // was dragged to an entry first, which it then chooses.
    enum class PressOpened { No, Holding, Dragged };
    PressOpened m_pressOpened = PressOpened::No;
    QPoint m_pressPosition;
    // The focus came from the keyboard, which then needs to see where it is.
    bool m_keyboardFocus = false;
};

} // namespace sw
