#pragma once

#include "platform/ButtonStyles.h"

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace sw {

class CSkinComboBox;

// What the dialogs share of their look.

// The dialogs' text colour.
inline const QColor plainTextColour(4, 4, 4);

// The blue button that ends a dialog (OK, Open), and the white one beside it (Cancel).
inline constexpr const char* primaryButtonStyle = ButtonStyles::primary;
inline constexpr const char* secondaryButtonStyle = ButtonStyles::secondary;

// A label that draws only its text, in colour, over whatever its parent paints; placed at
// where when that is given.
// The folder of the skinned combo boxes' pictures (options panel, Preferences).
inline const QString comboBoxSkinFolder = QStringLiteral("Res/Option/ComboBox/");

// Gives box the frame and arrow pictures of that folder and its selection field's height.
void applyComboBoxSkin(CSkinComboBox& box);

QLabel* makePlainLabel(QWidget* parent, const QString& text, const QColor& colour = plainTextColour,
    const QRect& where = QRect());

} // namespace sw
