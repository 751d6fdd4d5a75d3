/*
 * Paints a button from up to four pictures and turns its clicks into a check toggle or an opened
 * address. Qt's own enabled, down and checked states and the hover flag kept here are read at
 * paint time, when paintEvent() asks currentImage() for the fitting picture. Mouse, Space and
 * Enter all end in clicked(), so onClicked() serves them alike.
 */
#include "platform/ImageButton.h"

#include "platform/Shell.h"
#include "platform/SkinImage.h"

#include <QKeyEvent>
#include <QPainter>

namespace sw {

ImageButton::ImageButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // Reached by Tab; a click does not take the focus from where the user types.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, &ImageButton::onClicked);
}

bool ImageButton::setImages(
    const QString& normal, const QString& hover, const QString& pressed, const QString& disabled)
{
    m_normal = SkinImage::load(normal);
    m_hover = SkinImage::load(hover);
    m_pressed = SkinImage::load(pressed);
    m_disabled = disabled.isEmpty() ? QImage() : SkinImage::load(disabled);
    // The size hint comes from the normal picture, so a layout has to be told to ask for it again.
    updateGeometry();
    update();
    return !m_normal.isNull();
}

void ImageButton::setMode(Mode mode)
{
    m_mode = mode;
    setCheckable(mode == Mode::CheckBox);
    setCursor(mode == Mode::Link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ImageButton::setBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

void ImageButton::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void ImageButton::sizeToImage()
{
    if (!m_normal.isNull()) {
        resize(SkinImage::logicalSize(m_normal));
    }
}

QSize ImageButton::sizeHint() const
{
    return m_normal.isNull() ? QSize(16, 16) : SkinImage::logicalSize(m_normal);
}

const QImage& ImageButton::currentImage() const
{
    const auto pick = [this](const QImage& wanted) -> const QImage& {
        // A missing hover, pressed or disabled picture gives the normal one, so the button does
        // not go blank in that state.
        return wanted.isNull() ? m_normal : wanted;
    };
    // The order is the priority: disabled beats pressed, and pressed beats hover, so a checked
    // button under the mouse keeps its pressed picture.
    if (!isEnabled()) {
        return pick(m_disabled);
    }
    if (isDown() || (isCheckable() && isChecked())) {
        return pick(m_pressed);
    }
    if (m_hovered) {
        return pick(m_hover);
    }
    return m_normal;
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_background.isValid()) {
        painter.fillRect(rect(), m_background);
    }
    const QImage& image = currentImage();
    if (!image.isNull()) {
        painter.drawImage(QPoint(0, 0), image);
    }
    if (!text().isEmpty()) {
        painter.setPen(isEnabled() ? m_textColor : QColor(128, 128, 128));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(43, 125, 233), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height; without the -1
        // the right and bottom lines would fall outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageButton::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the button that has the focus, as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier) {
        click();
        // Accepting the key keeps it from the parent, where a dialog would press its default
        // button as well.
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ImageButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ImageButton::onClicked()
{
    if (m_mode == Mode::Link && !m_address.isEmpty()) {
        Shell::current().open(m_address);
    }
}

} // namespace sw
