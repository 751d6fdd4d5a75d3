#pragma once

// OutputFormat: what a conversion writes. Each border reads its own words into it once: the
// command line (cli/ConvertOptions: --format and --csv), the task list's Format cell
// (formatOfTaskCell, below) and the window's format box (app/CDlg_Option); past the border
// only the OutputFormat travels, and makeSink (convert/OutputSink.h) gives its sink.
//
// Adding a format: a value here, its sink class, and its row in kOutputFormats
// (OutputFormat.cpp: the Format cell's text, the extension, the sink).

#include <optional>
#include <string_view>

namespace sw {

enum class OutputFormat {
    Workbook, // .xlsx, one worksheet per page
    Csv, // .csv, UTF-16 little-endian with tabs, as spreadsheet programs open it
    Utf8Csv, // .csv, UTF-8 RFC 4180 for data tools (CellFile)
    JsonLines, // .jsonl, one JSON object per cell (CellFile)
};

// The Format cell of a task row for each format, as task lists and the files that keep them
// hold it: "xlsx", "txt", "csv-utf8", "json".
std::string_view taskCellOf(OutputFormat format);
// The format a Format cell names, or nothing: an unknown text
// ("html" and "rtf", which old task lists hold) names no output this program writes.
std::optional<OutputFormat> formatOfTaskCell(std::string_view cell);
// The output file's extension: ".xlsx", ".csv", ".csv", ".jsonl".
std::string_view extensionOf(OutputFormat format);

} // namespace sw
