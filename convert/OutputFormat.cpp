/*
 * Keeps one table with a row for each output format, and answers every question about a format
 * from it. Going from a format to its cell text, extension or sink passes through rowOf; going
 * from a cell text back to a format searches the same rows.
 */
#include "convert/OutputFormat.h"

#include "convert/CellsSink.h"
#include "convert/CsvSink.h"
#include "convert/OutputSink.h"
#include "convert/WorkbookSink.h"

#include <array>

namespace sw {

namespace {

struct FormatRow {
    OutputFormat format;
    std::string_view taskCell;
    std::string_view extension;
    // A plain function pointer, so the rows' lambdas must capture nothing; what a sink needs comes
    // in as arguments, and a row leaves unnamed those it does not use.
    std::unique_ptr<OutputSink> (*makeSink)(LxExcelManager& workbook, bool pageColumn);
};

// Where formats are listed.
const std::array<FormatRow, 4> kOutputFormats = {{
    {OutputFormat::Workbook, "xlsx", ".xlsx",
        [](LxExcelManager& workbook, bool) -> std::unique_ptr<OutputSink> {
            return std::make_unique<WorkbookSink>(workbook);
        }},
    {OutputFormat::Csv, "txt", ".csv",
        [](LxExcelManager&, bool) -> std::unique_ptr<OutputSink> {
            return std::make_unique<CsvSink>();
        }},
    {OutputFormat::Utf8Csv, "csv-utf8", ".csv",
        [](LxExcelManager&, bool pageColumn) -> std::unique_ptr<OutputSink> {
            return std::make_unique<CellsSink>(CellFileFormat::Utf8Csv, pageColumn);
        }},
    {OutputFormat::JsonLines, "json", ".jsonl",
        [](LxExcelManager&, bool pageColumn) -> std::unique_ptr<OutputSink> {
            return std::make_unique<CellsSink>(CellFileFormat::JsonLines, pageColumn);
        }},
}};

const FormatRow& rowOf(OutputFormat format)
{
    for (const FormatRow& row : kOutputFormats) {
        if (row.format == format) {
            return row;
        }
    }
    // A format without a row is treated as the first one, the workbook, so the reference is valid
    // for any value.
    return kOutputFormats.front();
}

} // namespace

std::string_view taskCellOf(OutputFormat format)
{
    return rowOf(format).taskCell;
}

std::optional<OutputFormat> formatOfTaskCell(std::string_view cell)
{
    // The match is exact, so "XLSX" names nothing.
    for (const FormatRow& row : kOutputFormats) {
        if (row.taskCell == cell) {
            return row.format;
        }
    }
    return std::nullopt;
}

std::string_view extensionOf(OutputFormat format)
{
    return rowOf(format).extension;
}

std::unique_ptr<OutputSink> makeSink(OutputFormat format, LxExcelManager& workbook, bool pageColumn)
{
    return rowOf(format).makeSink(workbook, pageColumn);
}

} // namespace sw
