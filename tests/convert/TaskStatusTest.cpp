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
    };
    for (const auto& [status, cell] : cases) {
        EXPECT_EQ(taskStatusCell(status), cell);
        EXPECT_EQ(taskStatusOf(cell), status) << cell;
        EXPECT_FALSE(taskStatusText(status).empty()) << cell;
    }
}

TEST(TaskStatus, CellsReadWithoutSpacesAndCaseAndUnknownTextIsReady)
{
    EXPECT_EQ(taskStatusOf("  converting "), TaskStatus::Converting);
    EXPECT_EQ(taskStatusOf("SUCCESS!"), TaskStatus::Done);
    EXPECT_EQ(taskStatusOf(""), TaskStatus::Ready);
    EXPECT_EQ(taskStatusOf("Converting 33%"), TaskStatus::Ready);
}

} // namespace sw
