#pragma once

#include <QString>

#include <array>
#include <map>

namespace sw {

class CImageEx;

// The skin pictures of the task rows: the file and remove icons in their states, the status
// pictures and the seven busy frames. Each comes from RenderManager and goes back to it when
// replaced or when the set ends; a picture that does not load is null.
class TaskListPictures {
public:
    enum IconState { Normal, Hover, Pressed, Disabled, IconStateCount };
    enum StatusIcon { Waiting, Success, Failure, Converting, StatusIconCount };
    static constexpr int animationFrameCount = 7;
    using IconSet = std::array<CImageEx*, IconStateCount>;

    TaskListPictures() = default;
    ~TaskListPictures();
    TaskListPictures(const TaskListPictures&) = delete;
    TaskListPictures& operator=(const TaskListPictures&) = delete;

    // Every picture from the skin's Res/ListCtrl folder; output icons for the Format values
    // "xlsx" (the "doc" pictures), "txt", "csv-utf8" (the "csv" ones), "html" and "rtf".
    void loadSkin();

    void setSourceIcons(const QString& normal, const QString& hover, const QString& pressed);
    void setOutputIcons(const QString& format, const QString& normal, const QString& hover,
        const QString& pressed, const QString& disabled);
    void setRevealIcons(const QString& normal, const QString& hover, const QString& pressed,
        const QString& disabled);
    void setRemoveIcons(const QString& normal, const QString& hover, const QString& pressed);
    void setStatusIcon(StatusIcon which, const QString& path);
    void setAnimationFrame(int index, const QString& path);

    const IconSet& sourceIcons() const { return m_sourceIcons; }
    const IconSet& removeIcons() const { return m_removeIcons; }
    const IconSet& revealIcons() const { return m_revealIcons; }
    // The output icons of a Format cell's value; null when the format has none.
    const IconSet* outputIcons(const QString& format) const;
    CImageEx* statusIcon(StatusIcon which) const { return m_statusIcons[which]; }
    // Any index; taken modulo the frame count.
    CImageEx* animationFrame(int index) const;

private:
    static void set(CImageEx*& slot, const QString& path);

    IconSet m_sourceIcons {};
    IconSet m_removeIcons {};
    IconSet m_revealIcons {};
    std::map<QString, IconSet> m_outputIcons;
    std::array<CImageEx*, StatusIconCount> m_statusIcons {};
    std::array<CImageEx*, animationFrameCount> m_frames {};
};

} // namespace sw
