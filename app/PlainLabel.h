#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace sw {

// The dialogs' text colour.
inline const QColor plainTextColour(4, 4, 4);

// A label that draws only its text, in colour, over whatever its parent paints; placed at
// where when that is given.
QLabel* makePlainLabel(QWidget* parent, const QString& text, const QColor& colour = plainTextColour,
    const QRect& where = QRect());

} // namespace sw
