#pragma once

#include "CListCtrlEx_SkinUI/CSkinListRowPainter.h"
#include "app/TaskListPictures.h"
#include "convert/TaskStatus.h"

#include <QColor>

#include <atomic>

namespace sw {

class CImageEx;

// Paints a task row of the main window's list from its cells (convert/TaskStore.h's columns):
// the remove icon (on the row under the mouse), the PDF's icon, its name and info line, the
// progress bar (or, for a task that failed or was skipped, why), the status picture and the
// page range, the status in words with its progress and the output file's icons (disabled
// until there is an output). Texts that report a fault (a failed task, a page range that does
// not fit) are drawn in the error colour. The icons are the row's hot spots; every icon, a
// shortened file name and a failure has a tooltip. Window thread only.
class TaskRowPainter : public CSkinListRowPainter {
public:
    enum HotSpot { RemoveTask, OpenSource, OpenOutput, RevealOutput };
    static constexpr int fileNameMaxWidth = 200;
    static constexpr int progressWidth = 250;
    static inline const QColor errorColour {204, 51, 51};

    TaskListPictures& pictures() { return m_pictures; }
    // The counter (0 to 6) of the converting rows' animation; not owned, may be null.
    void setAnimationFrameSource(const std::atomic<int>* frame) { m_frameSource = frame; }

    // The status picture: waiting, success, failure, or the current busy frame.
    const CImageEx* statusImageFor(TaskStatus status) const;
    // Where a row's icons lie (empty when there is no picture).
    struct IconRects {
        QRect remove, source, output, reveal;
    };
    IconRects iconRects(const CSkinListCtrl& list, int row) const;
    // Where a row's status line and the second line that says why it failed lie.
    struct TextRects {
        QRect status, reason;
    };
    TextRects textRects(const CSkinListCtrl& list, int row, const IconRects& icons) const;

    void paintRow(QPainter& painter, const CSkinListCtrl& list, int row,
        const CSkinListRowState& state) const override;
    std::vector<CSkinListHotSpot> hotSpots(const CSkinListCtrl& list, int row) const override;
    QString toolTip(const CSkinListCtrl& list, int row, const QPoint& point) const override;

private:
    using IconSet = TaskListPictures::IconSet;
    void paintIcon(QPainter& painter, const IconSet& icons, const QRect& where, bool disabled,
        const CSkinListRowState& state) const;
    void paintProgress(QPainter& painter, int left, int textTop, int percent) const;
    // Where the file name starts, after the icons.
    int fileNameLeft(const CSkinListCtrl& list, int row) const;

    TaskListPictures m_pictures;
    const std::atomic<int>* m_frameSource = nullptr;
};

} // namespace sw
