/*
 * Gives plain labels and skinned combo boxes a common look through two helpers that keep no state.
 */
#include "app/DialogStyle.h"

#include "CListCtrlEx_SkinUI/CSkinComboBox.h"

#include <QLabel>

namespace sw {

QLabel* makePlainLabel(
    QWidget* parent, const QString& text, const QColor& colour, const QRect& where)
{
    auto* label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // name() gives the "#rrggbb" form, so plainTextColour becomes "#040404".
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    // The default QRect() is not valid, so a label made without a place is left for the caller to
    // position.
    if (where.isValid()) {
        label->setGeometry(where);
    }
    return label;
}

void applyComboBoxSkin(CSkinComboBox& box)
{
    const QString& folder = comboBoxSkinFolder;
    box.setFrameImages(folder + "frameBorderEffect_normalDraw.png",
        folder + "frameBorderEffect_mouseDownDraw.png");
    box.setArrowImages(folder + "inputbtn_normal.png", folder + "inputbtn_highlight.png",
        folder + "inputbtn_down.png", folder + "inputbtn_disable.png");
    box.setSelectionFieldHeight(19);
}

} // namespace sw
