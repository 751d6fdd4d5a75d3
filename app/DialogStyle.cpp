#include "app/DialogStyle.h"

#include <QLabel>

namespace sw {

QLabel* makePlainLabel(
    QWidget* parent, const QString& text, const QColor& colour, const QRect& where)
{
    auto* label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    if (where.isValid())
        label->setGeometry(where);
    return label;
}

} // namespace sw
