#pragma once

// CellFile: the output of a conversion for data tools and programs, in one of two forms:
//
//   Utf8Csv     UTF-8 comma-separated values by RFC 4180: one record per worksheet row (rows
//               1 to the page's last, in page-list order), one field per column, every
//               record padded to the widest one, CRLF after each; a field is quoted when it
//               holds a comma, a double quote, CR or LF (quotes doubled). Numbers are their
//               stored value ("1234.5", 5% as "0.05"), dates YYYY-MM-DD, other cells their
//               text. With pageColumn each record starts with its page number. No byte order
//               mark, no header.
//   JsonLines   one JSON object per cell that holds something, one a line (LF):
//               {"page","row","column","rowSpan","columnSpan","text","type"} plus "value"
//               and "numberFormat" for numbers (a JSON number) and dates (a YYYY-MM-DD
//               text), then "bold", "italic" and "color" ("#RRGGBB").
//
// The records go to an unnamed scratch file beside the output while the pages come; finish()
// writes the file under a hidden temporary name and moves it to its name without replacing
// anything, so no partial output ever carries the name. Destruction before finish() leaves
// nothing behind. Paths are UTF-8 with '/'.

#include "convert/SheetCells.h"
#include "foundation/FileDescriptor.h"
#include "foundation/IoResult.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw {

enum class CellFileFormat { Utf8Csv, JsonLines };

class CellFile {
public:
    // The output is to be named wantedPath (or its first free numbered variant).
    CellFile(CellFileFormat format, bool pageColumn, std::string wantedPath);
    ~CellFile();
    CellFile(const CellFile&) = delete;
    CellFile& operator=(const CellFile&) = delete;

    // Adds one page's cells. Fails, with the cause, when the scratch file cannot be made or
    // written; the page is then not in it.
    IoStatus appendPage(std::int32_t pageNumber, const std::vector<SheetCell>& cells);
    // Writes the output and gives it its name, with mark put before the extension
    // (markedName); returns the path. Fails when it cannot be written whole or named (nothing
    // is left under a temporary name then).
    IoResult<std::string> finish(std::string_view mark = {});

    // ".csv" or ".jsonl".
    static const char* extension(CellFileFormat format);
    // One field as RFC 4180 writes it.
    static std::string csvField(std::string_view text);
    // One cell's JSON object, without the line end.
    static std::string jsonObject(std::int32_t pageNumber, const SheetCell& cell);

private:
    IoStatus openScratch();
    IoStatus writeScratch(const std::string& bytes);
    IoStatus copyInto(int fd);

    CellFileFormat format;
    bool pageColumn;
    std::string wantedPath;
    FileDescriptor scratch;
    std::uint64_t scratchSize = 0;
    // CSV: each record's end in the scratch file and its number of fields.
    std::vector<std::pair<std::uint64_t, std::size_t>> records;
    std::size_t widest = 0;
};

// <outputFolder>/<the PDF's name without extension>_<YYYYmmddHHMMSS><extension>: the name a
// cells job's output wants (an empty folder means the PDF's own).
std::string cellFileName(
    const std::string& outputFolder, const std::string& sourcePath, const char* extension);

} // namespace sw
