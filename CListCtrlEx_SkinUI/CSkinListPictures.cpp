/*
 * Fills and hands out slots of pictures borrowed from RenderManager. The setters all go through
 * set(), which gives back the slot's old picture before it asks for the new one, and the
 * destructor gives back whatever the slots still hold. The getters return plain pointers that stay
 * owned here, so a caller must fetch them again after a setter has replaced a picture.
 */
#include "CListCtrlEx_SkinUI/CSkinListPictures.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "CListCtrlEx_SkinUI/RenderManager.h"

namespace sw {

CSkinListPictures::~CSkinListPictures()
{
    RenderManager& manager = RenderManager::instance();
    manager.releaseImage(m_selectedBackground);
    manager.releaseImage(m_hoverBackground);
    for (const IconSet* set : {&m_sourceIcons, &m_removeIcons, &m_revealIcons}) {
        for (CImageEx* image : *set)
            manager.releaseImage(image);
    }
    for (auto& [format, set] : m_outputIcons) {
        for (CImageEx* image : set)
            manager.releaseImage(image);
    }
    for (CImageEx* image : m_statusIcons)
        manager.releaseImage(image);
    for (CImageEx* image : m_frames)
        manager.releaseImage(image);
}

// Slots start as null, so the first call for a slot hands null to releaseImage. An empty path just
// clears the slot. With the default margin of 0 the picture's own margins are left alone; only the
// two row backgrounds ask for 2.
void CSkinListPictures::set(CImageEx*& slot, const QString& path, int margin)
{
    RenderManager& manager = RenderManager::instance();
    manager.releaseImage(slot);
    slot = path.isEmpty() ? nullptr : manager.getImage(path);
    if (slot && margin > 0)
        slot->setMargins(margin, margin, margin, margin);
}

void CSkinListPictures::setSelectedBackground(const QString& path)
{
    set(m_selectedBackground, path, 2);
}

void CSkinListPictures::setHoverBackground(const QString& path)
{
    set(m_hoverBackground, path, 2);
}

// The Disabled slot is not touched here and stays null.
void CSkinListPictures::setSourceIcons(
    const QString& normal, const QString& hover, const QString& pressed)
{
    set(m_sourceIcons[Normal], normal);
    set(m_sourceIcons[Hover], hover);
    set(m_sourceIcons[Pressed], pressed);
}

void CSkinListPictures::setOutputIcons(const QString& format, const QString& normal,
    const QString& hover, const QString& pressed, const QString& disabled)
{
    // The first use of a format creates its set with four null slots; a later call for the same
    // format replaces the pictures in place.
    IconSet& icons = m_outputIcons[format];
    set(icons[Normal], normal);
    set(icons[Hover], hover);
    set(icons[Pressed], pressed);
    set(icons[Disabled], disabled);
}

void CSkinListPictures::setRevealIcons(
    const QString& normal, const QString& hover, const QString& pressed, const QString& disabled)
{
    set(m_revealIcons[Normal], normal);
    set(m_revealIcons[Hover], hover);
    set(m_revealIcons[Pressed], pressed);
    set(m_revealIcons[Disabled], disabled);
}

void CSkinListPictures::setRemoveIcons(
    const QString& normal, const QString& hover, const QString& pressed)
{
    set(m_removeIcons[Normal], normal);
    set(m_removeIcons[Hover], hover);
    set(m_removeIcons[Pressed], pressed);
}

void CSkinListPictures::setStatusIcon(StatusIcon which, const QString& path)
{
    set(m_statusIcons[which], path);
}

void CSkinListPictures::setAnimationFrame(int index, const QString& path)
{
    // Unlike animationFrame(), an index outside 0 to 6 is ignored, not wrapped.
    if (index >= 0 && index < animationFrameCount)
        set(m_frames[index], path);
}

const CSkinListPictures::IconSet* CSkinListPictures::outputIcons(const QString& format) const
{
    // find() keeps a lookup of an unknown format from adding an empty set, and a map's entries
    // stay put when other formats are added later.
    const auto found = m_outputIcons.find(format);
    return found == m_outputIcons.end() ? nullptr : &found->second;
}

CImageEx* CSkinListPictures::animationFrame(int index) const
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 6, then frame 6, while 9 gives 2, then 9, then frame 2.
    return m_frames[((index % animationFrameCount) + animationFrameCount) % animationFrameCount];
}

} // namespace sw
