#pragma once

#include "platform/ImageButton.h"

#include <QString>

namespace sw {

// Skinned buttons take their pictures from one skin folder (e.g. "Res/Status/Remove/"):
// normal.png, hover.png, down.png and, when the button has one, disable.png.
void setSkinImages(ImageButton& button, const QString& folder, bool withDisabled = true);

// A button with the pictures of folder, sized to its normal picture.
ImageButton* makeSkinButton(QWidget* parent, const QString& folder, bool withDisabled = true,
    ImageButton::Mode mode = ImageButton::Mode::Push);

} // namespace sw
