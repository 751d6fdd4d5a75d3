#include "convert/OutputFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace sw;

// Task lists and the files that keep them hold these texts: they must read back as the same
// formats, and texts of outputs this program does not write must name none.
TEST(OutputFormat, TaskCellsReadBackAndUnknownTextsNameNoFormat)
{
    const struct {
        OutputFormat format;
        std::string_view cell;
        std::string_view extension;
    } formats[] = {
        {OutputFormat::Workbook, "xlsx", ".xlsx"},
        {OutputFormat::Csv, "txt", ".csv"},
        {OutputFormat::Utf8Csv, "csv-utf8", ".csv"},
        {OutputFormat::JsonLines, "json", ".jsonl"},
    };
    for (const auto& f : formats) {
        EXPECT_EQ(taskCellOf(f.format), f.cell);
        EXPECT_EQ(formatOfTaskCell(f.cell), f.format) << f.cell;
        EXPECT_EQ(extensionOf(f.format), f.extension) << f.cell;
    }
    for (const std::string_view unknown : {"html", "rtf", "", "XLSX", " xlsx", "csv"}) {
        EXPECT_EQ(formatOfTaskCell(unknown), std::nullopt) << "'" << unknown << "'";
    }
}
