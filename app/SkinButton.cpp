/*
 * Builds image buttons from a skin folder's fixed file names; folder must end with a slash, since
 * the names are simply appended.
 */
#include "app/SkinButton.h"

#include "app/SkinPath.h"

namespace sw {

void setSkinImages(ImageButton& button, const QString& folder, bool withDisabled)
{
    button.setImages(SkinPath::of(folder + "normal.png"), SkinPath::of(folder + "hover.png"),
        SkinPath::of(folder + "down.png"),
        withDisabled ? SkinPath::of(folder + "disable.png") : QString());
}

ImageButton* makeSkinButton(
    QWidget* parent, const QString& folder, bool withDisabled, ImageButton::Mode mode)
{
    auto* button = new ImageButton(parent);
    setSkinImages(*button, folder, withDisabled);
    button->setMode(mode);
    // Needs the pictures in place, so it comes after setSkinImages().
    button->sizeToImage();
    return button;
}

} // namespace sw
