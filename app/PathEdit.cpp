#include "app/PathEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace sw {

namespace {

// QLineEdit keeps this much space between the contents rectangle and the text.
constexpr int textMargin = 2;

} // namespace

PathEdit::PathEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

QRect PathEdit::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    return contents.adjusted(margins.left() + textMargin, margins.top(),
        -(margins.right() + textMargin), -margins.bottom());
}

QString PathEdit::shownText() const
{
    if (hasFocus()) {
        return text();
    }
    return fontMetrics().elidedText(text(), Qt::ElideLeft, textArea().width());
}

void PathEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus() || fontMetrics().horizontalAdvance(text()) <= textArea().width()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The frame and background as the style draws them, then the path's end.
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(
        textArea(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

} // namespace sw
