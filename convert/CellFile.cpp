/*
 * Gathers cells page by page in a scratch file and builds the output from it at the end.
 * appendPage() formats a whole page in memory and hands it to writeScratch() in one piece, so a
 * page that fails can be cut off again. CSV records are stored without padding or line ends,
 * because the final width is known only after the last page; records and widest keep what
 * copyInto() needs to add them. JSON lines are stored complete and copied unchanged.
 */
#include "convert/CellFile.h"

#include "convert/OutputNames.h"
#include "convert/WorkFolders.h"
#include "foundation/JsonLine.h"
#include "foundation/Utf8.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace sw {

namespace {

// Reads errno, so it has to be called before another library call can change it.
std::error_code lastError()
{
    return {errno, std::generic_category()};
}

std::string folderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name such as "a.csv" has an empty parent path, which open() would refuse.
    return folder.empty() ? "." : folder;
}

// The field of a cell in the CSV form.
std::string csvText(const SheetCell& cell)
{
    return cell.kind == SheetCell::Kind::Text ? cell.text : cell.value;
}

} // namespace

std::string cellFileName(
    const std::string& outputFolder, const std::string& sourcePath, const char* extension)
{
    const std::filesystem::path source(sourcePath);
    std::string folder = outputFolder;
    if (folder.empty()) {
        folder = source.parent_path().empty() ? "." : source.parent_path().string();
    }
    return outputName(folder, sourcePath, extension, std::time(nullptr));
}

CellFile::CellFile(CellFileFormat kind, bool withPageColumn, std::string wanted)
    : format(kind)
    , pageColumn(withPageColumn)
    , wantedPath(std::move(wanted))
{
}

CellFile::~CellFile() = default; // the scratch file has no name: closing it removes it

const char* CellFile::extension(CellFileFormat format)
{
    return format == CellFileFormat::Utf8Csv ? ".csv" : ".jsonl";
}

std::string CellFile::csvField(std::string_view given)
{
    // The file is UTF-8 whatever a PDF's bytes were (the capture gives UTF-8 already).
    std::string text = utf8::fromPdfBytes(given);
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string field = "\"";
    // Doubling quotes byte by byte works in UTF-8, where no byte of a multi-byte character equals
    // a quote. For example, 5" pipe, steel becomes "5"" pipe, steel".
    for (const char c : text) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + "\"";
}

std::string CellFile::jsonObject(std::int32_t pageNumber, const SheetCell& cell)
{
    JsonLine line;
    line.add("page", pageNumber);
    line.add("row", cell.row);
    line.add("column", cell.column);
    line.add("rowSpan", cell.rowSpan);
    line.add("columnSpan", cell.columnSpan);
    line.add("text", cell.text);
    if (cell.kind == SheetCell::Kind::Number) {
        line.add("type", "number");
        double value = 0.0;
        const char* end = cell.value.data() + cell.value.size();
        const auto [stop, error] = std::from_chars(cell.value.data(), end, value);
        // The value becomes a JSON number only when the whole text parses: "1234.5" does, while
        // "1,234" stops at the comma and goes out as a string, as does an empty or out-of-range
        // value.
        if (error == std::errc() && stop == end) {
            line.add("value", value);
        } else {
            line.add("value", cell.value);
        }
        line.add("numberFormat", cell.numberFormat);
    } else if (cell.kind == SheetCell::Kind::Date) {
        line.add("type", "date");
        line.add("value", cell.value);
        line.add("numberFormat", cell.numberFormat);
    } else {
        line.add("type", "text");
    }
    line.add("bold", cell.bold);
    line.add("italic", cell.italic);
    char colour[8];
    // The masks keep each part to two digits, so the text exactly fills the buffer: '#', six
    // digits and the terminator. 255, 128, 0 gives #FF8000.
    std::snprintf(colour, sizeof colour, "#%02X%02X%02X", cell.red & 0xFF, cell.green & 0xFF,
        cell.blue & 0xFF);
    line.add("color", colour);
    if (cell.lowConfidence) {
        line.add("lowConfidence", true);
    }
    return line.str();
}

IoStatus CellFile::openScratch()
{
    if (scratch.isOpen()) {
        return {};
    }
    const std::string folder = folderOf(wantedPath);
    // An unnamed file in the output's folder: it goes away however the program ends.
    scratch = FileDescriptor(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    // Not every file system supports O_TMPFILE. mkstemp() fills in the X's within name itself, so
    // the unlink() below removes the real file name while the open descriptor keeps the data.
    if (!scratch.isOpen()) {
        std::string name = folder + "/.sheetwright-scratch-XXXXXX";
        scratch = FileDescriptor(::mkstemp(name.data()));
        if (!scratch.isOpen()) {
            return IoError {lastError(), folder};
        }
        ::unlink(name.c_str());
    }
    return {};
}

IoStatus CellFile::writeScratch(const std::string& bytes)
{
    // scratchSize grows only after a full write, so it marks the end of the last whole page. On
    // failure the position must be moved back as well as the length: ftruncate() leaves it alone,
    // and the next page would otherwise follow a hole of zero bytes.
    if (const std::error_code cause
        = FileDescriptor::writeAll(scratch.get(), bytes.data(), bytes.size())) {
        // Back to the last whole page.
        [[maybe_unused]] const int cut
            = ::ftruncate(scratch.get(), static_cast<off_t>(scratchSize));
        ::lseek(scratch.get(), static_cast<off_t>(scratchSize), SEEK_SET);
        return IoError {cause, folderOf(wantedPath)};
    }
    scratchSize += bytes.size();
    return {};
}

IoStatus CellFile::appendPage(std::int32_t pageNumber, const std::vector<SheetCell>& cells)
{
    if (cells.empty()) {
        return {};
    }
    SW_TRY(openScratch());
    std::string bytes;
    if (format == CellFileFormat::JsonLines) {
        for (const SheetCell& cell : cells) {
            bytes += jsonObject(pageNumber, cell);
            bytes += '\n';
        }
        return writeScratch(bytes);
    }
    // Rows 1 to the last, so that a record's place is its row in the worksheet.
    std::map<std::int32_t, std::map<std::int32_t, const SheetCell*>> rows;
    // The cells may come in any order, as the maps sort them; of two cells at the same place the
    // later one wins.
    for (const SheetCell& cell : cells) {
        rows[cell.row][cell.column] = &cell;
    }
    std::vector<std::pair<std::uint64_t, std::size_t>> pageRecords;
    const std::int32_t lastRow = rows.rbegin()->first;
    for (std::int32_t row = 1; row <= lastRow; ++row) {
        std::size_t fields = 0;
        if (pageColumn) {
            bytes += std::to_string(pageNumber);
            ++fields;
        }
        if (const auto found = rows.find(row); found != rows.end()) {
            std::int32_t column = 1;
            for (const auto& [at, cell] : found->second) {
                // Skipped columns become empty fields. Without a page column, cells a and d in
                // columns 1 and 4 give "a,,,d" and a count of 4; on page 7 with the page column,
                // "7,a,,,d" and 5.
                for (; column < at; ++column) {
                    bytes += fields++ > 0 ? "," : "";
                }
                bytes += fields++ > 0 ? "," : "";
                bytes += csvField(csvText(*cell));
                column = at + 1;
            }
        }
        // The end is an offset in the whole scratch file: with 100 bytes already stored, a first
        // record of 5 bytes ends at 105. A row without any field ends where the record before it
        // did.
        pageRecords.emplace_back(scratchSize + bytes.size(), fields);
    }
    SW_TRY(writeScratch(bytes));
    // Done only after the write succeeded, so a failed page neither widens the other records nor
    // leaves offsets to bytes that were cut off.
    for (const auto& record : pageRecords) {
        widest = std::max(widest, record.second);
    }
    records.insert(records.end(), pageRecords.begin(), pageRecords.end());
    return {};
}

IoStatus CellFile::copyInto(int fd)
{
    const std::string folder = folderOf(wantedPath);
    if (::lseek(scratch.get(), 0, SEEK_SET) < 0) {
        return IoError {lastError(), folder};
    }
    std::string buffer;
    std::uint64_t at = 0;
    auto copy = [&](std::uint64_t until, const std::string& tail) -> std::error_code {
        // Reads on from the scratch file's current position, which has to stay in step with at;
        // the ends must therefore be passed in rising order.
        buffer.resize(static_cast<std::size_t>(until - at));
        std::size_t got = 0;
        while (got < buffer.size()) {
            const ssize_t n = ::read(scratch.get(), buffer.data() + got, buffer.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // Reading nothing means that the file is shorter than the recorded end, which counts
            // as an error.
            if (n <= 0) {
                return n < 0 ? lastError() : std::make_error_code(std::errc::io_error);
            }
            got += static_cast<std::size_t>(n);
        }
        at = until;
        buffer += tail;
        return FileDescriptor::writeAll(fd, buffer.data(), buffer.size());
    };
    std::error_code cause;
    if (format == CellFileFormat::JsonLines) {
        cause = copy(scratchSize, "");
    } else {
        for (const auto& [end, fields] : records) {
            // Every record as wide as the widest (RFC 4180), and an empty one-field record
            // written as "" so that readers do not take it for a blank line and skip it.
            const std::size_t width = std::max<std::size_t>(widest, 1);
            std::string tail = fields == 0 && width == 1 ? "\"\"" : "";
            // No field and one empty field are both zero bytes, so both count as one. At width 4,
            // a record with 0 or 1 fields gets three commas and one with 3 fields gets one.
            tail.append(width - std::max<std::size_t>(fields, 1), ',');
            tail += "\r\n";
            if ((cause = copy(end, tail))) {
                break;
            }
        }
    }
    return cause ? IoStatus(IoError {cause, wantedPath}) : IoStatus();
}

IoResult<std::string> CellFile::finish(std::string_view mark)
{
    const std::string folder = folderOf(wantedPath);
    // A hidden name of this process's own, made exclusively (the mode as for any new file);
    // short, since the output's own name may take all the room a name has.
    std::string temporary;
    FileDescriptor out;
    for (int attempt = 0; !out.isOpen() && attempt < 100; ++attempt) {
        temporary = folder + "/.sheetwright-" + std::to_string(::getpid()) + "."
            + std::to_string(attempt) + ".part";
        out = FileDescriptor(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        // A name already taken leads to the next number; for another error, such as a missing
        // folder, a new number would not help.
        if (!out.isOpen() && errno != EEXIST) {
            break;
        }
    }
    if (!out.isOpen()) {
        return IoError {lastError(), folder};
    }
    // Without a scratch file no page had cells, and the output is an empty file.
    IoStatus written = scratch.isOpen() ? copyInto(out.get()) : IoStatus();
    // Some write errors show only on closing, so this comes before the move; an earlier copy error
    // is kept as the cause.
    if (const std::error_code closed = out.close(); written && closed) {
        written = IoError {closed, wantedPath};
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return written.error();
    }
    IoResult<std::string> moved = moveWithoutReplacing(temporary, markedName(wantedPath, mark));
    if (!moved) {
        ::unlink(temporary.c_str());
    }
    return moved;
}

} // namespace sw
