/*
 * Checks the two texts a task status has: the fixed cell stored in a task row, which taskStatusOf
 * turns back into the status, and the wording shown to the user, which taskStatusText builds from
 * the status, its progress and a reason.
 */
#include "convert/TaskStatus.h"

#include <gtest/gtest.h>

namespace sw {

// The Status cell's values are what task rows hold: they stay as they are, and every status
// reads back from its own cell.
TEST(TaskStatus, EveryStatusReadsBackFromItsStoredCell)
{
    const struct {
        TaskStatus status;
        const char* cell;
    } cases[] = {
        {TaskStatus::Ready, "Ready!"},
        {TaskStatus::Converting, "Converting"},
        {TaskStatus::Done, "Success!"},
        {TaskStatus::Failed, "Init err!"},
        {TaskStatus::Cancelled, "Cancelled"},
        {TaskStatus::Skipped, "Skipped"},
    };
    // Nothing here walks the enum itself, so a new status is covered only once it has a row in the
    // table.
    for (const auto& [status, cell] : cases) {
        EXPECT_EQ(taskStatusCell(status), cell);
        EXPECT_EQ(taskStatusOf(cell), status) << cell;
        EXPECT_FALSE(taskStatusText(status).empty()) << cell;
    }
}

TEST(TaskStatus, ShownInPlainWordsWithProgressOrReason)
{
    EXPECT_EQ(taskStatusText(TaskStatus::Ready, "0%"), "Ready");
    // Spaces around the progress are dropped; the other statuses leave the progress out.
    EXPECT_EQ(taskStatusText(TaskStatus::Converting, " 33% "), "Converting 33%");
    EXPECT_EQ(taskStatusText(TaskStatus::Converting), "Converting");
    EXPECT_EQ(taskStatusText(TaskStatus::Done, "100%"), "Done");
    EXPECT_EQ(taskStatusText(TaskStatus::Failed, "45%", "cannot write to /out: Permission denied"),
        "Failed: cannot write to /out: Permission denied");
    EXPECT_EQ(taskStatusText(TaskStatus::Failed), "Failed");
    EXPECT_EQ(taskStatusText(TaskStatus::Cancelled, "0%", "ignored"), "Cancelled");
    EXPECT_EQ(taskStatusText(TaskStatus::Skipped, "", "page 25 is not in this document"),
        "Skipped: page 25 is not in this document");
}

TEST(TaskStatus, CellsReadWithoutSpacesAndCaseAndUnknownTextIsReady)
{
    EXPECT_EQ(taskStatusOf("  converting "), TaskStatus::Converting);
    EXPECT_EQ(taskStatusOf("SUCCESS!"), TaskStatus::Done);
    EXPECT_EQ(taskStatusOf(""), TaskStatus::Ready);
    // The whole cell has to match: shown text with its progress is not a stored cell, so it does
    // not read as Converting.
    EXPECT_EQ(taskStatusOf("Converting 33%"), TaskStatus::Ready);
}

} // namespace sw
