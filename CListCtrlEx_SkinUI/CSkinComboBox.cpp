/*
 * Paints a combo box from borrowed pictures and runs its list with its own press, hover and open
 * flags. Presses on the box or its edit part end in pressField, which opens or closes the list
 * through showPopup and hidePopup; paintEvent then picks pictures from the flags. While the press
 * that opened the list is still held, eventFilter watches the list's widgets to decide whether its
 * release chooses an entry. The edit part is laid out here, from the arrow's position, and must be
 * placed again after the base class has laid out its own parts.
 */
#include "CListCtrlEx_SkinUI/CSkinComboBox.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "CListCtrlEx_SkinUI/CSkinComboBox_Edit.h"
#include "CListCtrlEx_SkinUI/CSkinComboBox_ListBox.h"
#include "CListCtrlEx_SkinUI/RenderManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace sw {

namespace {

// These values index m_arrow.
enum ArrowState { ArrowNormal, ArrowHighlight, ArrowPressed, ArrowDisabled };
constexpr int entryHeight = 20;

} // namespace

CSkinComboBox::CSkinComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    m_edit = new CSkinComboBox_Edit(this);
    setLineEdit(m_edit);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    m_list = new CSkinComboBox_ListBox(this);
    // The filters below must follow this call, because setView puts the list into the popup
    // container that parentWidget then returns.
    setView(m_list);
    // The list's container and its view see the release of the press that opened the list.
    for (QObject* part : {static_cast<QObject*>(m_list), static_cast<QObject*>(m_list->viewport()),
             static_cast<QObject*>(m_list->parentWidget())}) {
        part->installEventFilter(this);
    }
    setFocusPolicy(Qt::StrongFocus);
    m_edit->setFont(skinFont());
    setFont(skinFont());
    setSelectionFieldHeight(m_fieldHeight);
}

CSkinComboBox::~CSkinComboBox()
{
    RenderManager& manager = RenderManager::instance();
    manager.releaseImage(m_frameNormal);
    manager.releaseImage(m_framePressed);
    for (CImageEx* image : m_arrow) {
        manager.releaseImage(image);
    }
    for (CImageEx* image : m_entryIcons) {
        manager.releaseImage(image);
    }
}

void CSkinComboBox::setPicture(CImageEx*& slot, const QString& path, int margin)
{
    // The slot's old picture goes back before the new one is fetched, so a slot holds one picture
    // at a time. An empty path just clears the slot, and a margin of 0 leaves the picture's
    // margins as they are.
    RenderManager& manager = RenderManager::instance();
    manager.releaseImage(slot);
    slot = path.isEmpty() ? nullptr : manager.getImage(path);
    if (slot && margin > 0) {
        slot->setMargins(margin, margin, margin, margin);
    }
    update();
}

void CSkinComboBox::setFrameImages(const QString& normal, const QString& pressed)
{
    setPicture(m_frameNormal, normal, 3);
    setPicture(m_framePressed, pressed, 3);
}

void CSkinComboBox::setArrowImages(const QString& normal, const QString& highlight,
    const QString& pressed, const QString& disabled)
{
    setPicture(m_arrow[ArrowNormal], normal);
    setPicture(m_arrow[ArrowHighlight], highlight);
    setPicture(m_arrow[ArrowPressed], pressed);
    setPicture(m_arrow[ArrowDisabled], disabled);
    placeEdit();
}

void CSkinComboBox::setEntryIcon(int index, const QString& path)
{
    if (index >= 0 && index < entryIconCount) {
        setPicture(m_entryIcons[index], path);
    }
}

const CImageEx* CSkinComboBox::entryIcon(int index) const
{
    return index >= 0 && index < entryIconCount ? m_entryIcons[index] : nullptr;
}

void CSkinComboBox::setSelectionFieldHeight(int height)
{
    // The default 19 gives a box 25 high; placeEdit takes the 6 off again, so the edit part is 19
    // high and starts at y 3.
    m_fieldHeight = height;
    setFixedHeight(height + 6);
    placeEdit();
}

void CSkinComboBox::addEntry(const QString& text, int data)
{
    addItem(text, data);
    // The height of a row in the drop-down comes from this size hint; the list part paints into
    // the rectangle the view derives from it.
    setItemData(count() - 1, QSize(0, entryHeight), Qt::SizeHintRole);
}

QRect CSkinComboBox::arrowRect() const
{
    const CImageEx* arrow = m_arrow[ArrowNormal];
    const int arrowHeight = arrow ? arrow->height() : m_fieldHeight;
    // In a box 150 wide with an arrow 17 wide the left edge is 131. placeEdit then gives the edit
    // part x 5 and width 124, which leaves 2 pixels before the arrow.
    return QRect(
        width() - 2 - m_arrowWidth, (height() - arrowHeight) / 2, m_arrowWidth, arrowHeight);
}

void CSkinComboBox::placeEdit()
{
    if (!m_edit) {
        return;
    }
    const QRect arrow = arrowRect();
    m_edit->setGeometry(QRect(5, 3, std::max(0, arrow.left() - 5 - 2), height() - 6));
}

void CSkinComboBox::pressField()
{
    // Closing clears this flag again in hidePopup, so the box stays drawn as pressed only when the
    // list was opened.
    m_pressed = true;
    if (m_listOpen) {
        hidePopup();
    } else {
        showPopup();
    }
    m_edit->deselect();
    update();
}

void CSkinComboBox::showPopup()
{
    // Forgets any earlier press, so a list opened by the keyboard gets no special release
    // handling. mousePressEvent therefore sets its own state after this has run.
    m_pressOpened = PressOpened::No;
    m_listOpen = true;
    m_pressed = true;
    update();
    QComboBox::showPopup();
}

void CSkinComboBox::hidePopup()
{
    QComboBox::hidePopup();
    m_listOpen = false;
    m_hover = m_arrowHover = m_pressed = false;
    update();
}

void CSkinComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Without a pressed frame the normal one is kept.
    const CImageEx* frame = m_pressed && m_framePressed ? m_framePressed : m_frameNormal;
    if (frame) {
        frame->drawNineSlice(painter, rect());
    }
    const CImageEx* arrow = nullptr;
    if (!isEnabled()) {
        // Covers the frame drawn above, so a disabled box shows a flat colour under its arrow and
        // line.
        painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Button));
        arrow = m_arrow[ArrowDisabled];
    } else if (m_pressed) {
        arrow = m_arrow[ArrowPressed];
    } else if (m_arrowHover) {
        arrow = m_arrow[ArrowHighlight];
    } else {
        arrow = m_arrow[ArrowNormal];
    }
    // A missing state picture falls back to the normal arrow.
    if (!arrow) {
        arrow = m_arrow[ArrowNormal];
    }
    if (arrow) {
        const QRect where = arrowRect();
        arrow->draw(painter, where.left(), where.top());
    }
    painter.setPen(isEnabled() ? QColor(77, 153, 229) : QColor(140, 140, 140));
    painter.setBrush(Qt::NoBrush);
    // Qt draws the right and bottom lines one pixel beyond the rectangle's size, so 2 and -3 leave
    // the same 2-pixel gap on all sides.
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
    // Where the keyboard is: the line drawn twice as strong.
    if (hasFocus() && m_keyboardFocus) {
        painter.setPen(QPen(QColor(43, 125, 233), 2));
        painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -3, -3));
    }
}

void CSkinComboBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The edit part is read-only, so the whole box acts as the arrow.
    m_pressPosition = event->globalPosition().toPoint();
    pressField();
    m_pressOpened = m_listOpen ? PressOpened::Holding : PressOpened::No;
    event->accept();
}

bool CSkinComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pressOpened == PressOpened::No || watched == this) {
        return QComboBox::eventFilter(watched, event);
    }
    // The cast pointer may be read only after the type has been checked, since other events pass
    // through here too.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Small tremors do not count as a drag. With a start distance of 10, a move of 6 across and 5
    // down (11) does, and one of 10 straight down does not.
    if (event->type() == QEvent::MouseMove && m_pressOpened == PressOpened::Holding
        && (mouse->globalPosition().toPoint() - m_pressPosition).manhattanLength()
            > QApplication::startDragDistance()) {
        m_pressOpened = PressOpened::Dragged;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const PressOpened opened = m_pressOpened;
        // The special handling covers one release; later clicks in the list take the usual path
        // through the base class.
        m_pressOpened = PressOpened::No;
        // Dragged to an entry: the release chooses it. Otherwise the click only opened the list.
        const QPoint point = m_list->viewport()->mapFromGlobal(mouse->globalPosition().toPoint());
        const QModelIndex entry = m_list->indexAt(point);
        if (opened == PressOpened::Dragged && entry.isValid()
            && m_list->viewport()->rect().contains(point)) {
            hidePopup();
            setCurrentIndex(entry.row());
            // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so
            // it is sent here.
            emit activated(entry.row());
        }
        // Swallowed even when nothing was chosen; otherwise the list would treat this release as a
        // click of its own.
        return true;
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A fresh press means the opening one is over, so its release must reach the list
        // normally.
        m_pressOpened = PressOpened::No;
    }
    return QComboBox::eventFilter(watched, event);
}

void CSkinComboBox::focusInEvent(QFocusEvent* event)
{
    m_keyboardFocus = event->reason() == Qt::TabFocusReason
        || event->reason() == Qt::BacktabFocusReason || event->reason() == Qt::ShortcutFocusReason;
    QComboBox::focusInEvent(event);
    update();
}

void CSkinComboBox::focusOutEvent(QFocusEvent* event)
{
    m_keyboardFocus = false;
    QComboBox::focusOutEvent(event);
    update();
}

void CSkinComboBox::keyPressEvent(QKeyEvent* event)
{
    // The read-only edit part would take Space as text; here it opens the list.
    m_keyboardFocus = true;
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        showPopup();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CSkinComboBox::trackArrowHover(const QPoint& point)
{
    const bool overArrow = arrowRect().contains(point);
    // Repaints only when the mouse enters the box or crosses the arrow's edge, not on every move.
    if (!m_hover || overArrow != m_arrowHover) {
        m_hover = true;
        m_arrowHover = overArrow;
        update();
    }
}

void CSkinComboBox::mouseMoveEvent(QMouseEvent* event)
{
    trackArrowHover(event->position().toPoint());
    event->accept();
}

void CSkinComboBox::leaveEvent(QEvent* event)
{
    // While the list is open the hover state is kept; hidePopup clears it.
    if (!m_listOpen) {
        if (!rect().contains(mapFromGlobal(QCursor::pos()))) {
            m_hover = false;
        }
        m_arrowHover = false;
        update();
    }
    QComboBox::leaveEvent(event);
}

void CSkinComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    // The base class positions the line edit itself on a resize, so ours has to come second. The
    // same holds in changeEvent.
    placeEdit();
}

void CSkinComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        placeEdit();
    }
}

} // namespace sw
