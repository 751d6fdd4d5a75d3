/*
 * Keeps the skin pictures that a task row is drawn from, as plain pointers obtained from
 * RenderManager. loadSkin builds the paths and hands them to the setters, which all go through
 * set(); that one function gives back the picture a slot held and fetches the new one. The
 * destructor gives back whatever the slots hold at the end. Because each held picture is released
 * once, copying is disabled, and code that draws only borrows the pointers for as long as the slot
 * is unchanged.
 */
#include "app/TaskListPictures.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "CListCtrlEx_SkinUI/RenderManager.h"

namespace sw {

TaskListPictures::~TaskListPictures()
{
    RenderManager& manager = RenderManager::instance();
    for (const IconSet* set : {&m_sourceIcons, &m_removeIcons, &m_revealIcons}) {
        for (CImageEx* image : *set) {
            manager.releaseImage(image);
        }
    }
    for (auto& [format, set] : m_outputIcons) {
        for (CImageEx* image : set) {
            manager.releaseImage(image);
        }
    }
    for (CImageEx* image : m_statusIcons) {
        manager.releaseImage(image);
    }
    for (CImageEx* image : m_frames) {
        manager.releaseImage(image);
    }
}

// The old picture is released before the slot is overwritten, since the slot holds the only
// pointer to it here. An empty path just clears the slot to null, and a slot not yet filled passes
// null to releaseImage.
void TaskListPictures::set(CImageEx*& slot, const QString& path)
{
    RenderManager& manager = RenderManager::instance();
    manager.releaseImage(slot);
    slot = path.isEmpty() ? nullptr : manager.getImage(path);
}

void TaskListPictures::setSourceIcons(
    const QString& normal, const QString& hover, const QString& pressed)
{
    set(m_sourceIcons[Normal], normal);
    set(m_sourceIcons[Hover], hover);
    set(m_sourceIcons[Pressed], pressed);
}

void TaskListPictures::setOutputIcons(const QString& format, const QString& normal,
    const QString& hover, const QString& pressed, const QString& disabled)
{
    // operator[] creates a set of four null pictures for a format seen for the first time, so
    // set() never reads an uninitialised pointer.
    IconSet& icons = m_outputIcons[format];
    set(icons[Normal], normal);
    set(icons[Hover], hover);
    set(icons[Pressed], pressed);
    set(icons[Disabled], disabled);
}

void TaskListPictures::setRevealIcons(
    const QString& normal, const QString& hover, const QString& pressed, const QString& disabled)
{
    set(m_revealIcons[Normal], normal);
    set(m_revealIcons[Hover], hover);
    set(m_revealIcons[Pressed], pressed);
    set(m_revealIcons[Disabled], disabled);
}

void TaskListPictures::setRemoveIcons(
    const QString& normal, const QString& hover, const QString& pressed)
{
    set(m_removeIcons[Normal], normal);
    set(m_removeIcons[Hover], hover);
    set(m_removeIcons[Pressed], pressed);
}

void TaskListPictures::setStatusIcon(StatusIcon which, const QString& path)
{
    set(m_statusIcons[which], path);
}

void TaskListPictures::setAnimationFrame(int index, const QString& path)
{
    // An index outside 0 to 6 is ignored here, whereas animationFrame() wraps it.
    if (index >= 0 && index < animationFrameCount) {
        set(m_frames[index], path);
    }
}

const TaskListPictures::IconSet* TaskListPictures::outputIcons(const QString& format) const
{
    // find rather than operator[], so that asking for an unknown format does not add an empty set
    // for it.
    const auto found = m_outputIcons.find(format);
    return found == m_outputIcons.end() ? nullptr : &found->second;
}

CImageEx* TaskListPictures::animationFrame(int index) const
{
    // The second addition and modulo bring negative indexes into range: -1 % 7 is -1, plus 7 gives
    // 6, the last frame; 9 gives 2.
    return m_frames[((index % animationFrameCount) + animationFrameCount) % animationFrameCount];
}

void TaskListPictures::loadSkin()
{
    const QString skin = QStringLiteral("Res/ListCtrl/");
    // Builds one picture's path: "pdf" and "hover" give "Res/ListCtrl/pdf/hover.png".
    const auto states = [&skin](const char* folder, const char* name) {
        return skin + QLatin1String(folder) + '/' + QLatin1String(name) + QStringLiteral(".png");
    };
    setSourceIcons(states("pdf", "normal"), states("pdf", "hover"), states("pdf", "down"));
    static const char* const outputs[][2]
        = {{"xlsx", "doc"}, {"txt", "txt"}, {"csv-utf8", "csv"}, {"html", "html"}, {"rtf", "rtf"}};
    // The first string is the key that outputIcons() is asked for, the second the folder the
    // pictures lie in.
    for (const auto& [format, folder] : outputs) {
        setOutputIcons(QString::fromLatin1(format), states(folder, "normal"),
            states(folder, "hover"), states(folder, "down"), states(folder, "disable"));
    }
    setRevealIcons(states("search", "normal"), states("search", "hover"), states("search", "down"),
        states("search", "disable"));
    setRemoveIcons(states("remove", "normal"), states("remove", "hover"), states("remove", "down"));
    setStatusIcon(Waiting, states("status", "waiting"));
    setStatusIcon(Success, states("status", "success"));
    setStatusIcon(Failure, states("status", "failure"));
    setStatusIcon(Converting, states("status", "converting"));
    for (int frame = 0; frame < animationFrameCount; ++frame) {
        // Frames count from 0 but their files from 1, so frame 0 is status/1.png and frame 6 is
        // status/7.png.
        setAnimationFrame(frame, skin + QStringLiteral("status/%1.png").arg(frame + 1));
    }
}

} // namespace sw
