#include "convert/SheetCells.h"

#include "foundation/LxArray.h"
#include "foundation/LxString.h"
#include "foundation/Utf8.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelRow.h"
#include "layout/LxExcelStringItem.h"
#include "layout/LxValueTyping.h"
#include "layout/Lx_TextInfo.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <string_view>
#include <utility>

namespace sw {

namespace {

struct Span {
    std::int32_t rows = 1;
    std::int32_t columns = 1;
};

// Reads "AB12" from the front of text: the column number and the row number; false when
// text does not start with a cell name.
bool readCellName(std::string_view& text, std::int32_t& row, std::int32_t& column)
{
    std::size_t i = 0;
    std::int64_t letters = 0;
    // Base 26 without a zero digit: "AB" is 1 * 26 + 2 = 28. Stopping once the value reaches 2^24
    // keeps it at or below 26 * 2^24, so the narrowing to 32 bits below cannot overflow; the digit
    // loop is bounded the same way.
    while (i < text.size() && text[i] >= 'A' && text[i] <= 'Z' && letters < (1 << 24)) {
        letters = letters * 26 + (text[i] - 'A' + 1);
        ++i;
    }
    std::int64_t number = 0;
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && number < (1 << 24)) {
        number = number * 10 + (text[i] - '0');
        ++i;
    }
    if (letters == 0 || i == digitsStart) {
        return false;
    }
    column = static_cast<std::int32_t>(letters);
    row = static_cast<std::int32_t>(number);
    // The name is consumed only on success, which leaves the caller looking at whatever follows
    // it, such as the colon of a range.
    text.remove_prefix(i);
    return true;
}

// The merged ranges as the worksheet lists them ("B2:D3"), by their first cell.
std::map<std::pair<std::int32_t, std::int32_t>, Span> mergedSpans(const LxExcelPage& page)
{
    std::map<std::pair<std::int32_t, std::int32_t>, Span> spans;
    const LxArray* ranges = page.mergedRanges();
    for (std::int32_t i = 0; ranges != nullptr && i < ranges->count(); ++i) {
        std::string_view text = static_cast<const LxString*>(ranges->objectAtIndex(i))->view();
        std::int32_t firstRow = 0;
        std::int32_t firstColumn = 0;
        std::int32_t lastRow = 0;
        std::int32_t lastColumn = 0;
        if (readCellName(text, firstRow, firstColumn) && !text.empty() && text.front() == ':') {
            text.remove_prefix(1);
            if (readCellName(text, lastRow, lastColumn) && lastRow >= firstRow
                && lastColumn >= firstColumn) {
                // "B2:D3" is stored under row 2, column 2 as 2 rows by 3 columns. Text that does
                // not parse, or a range that runs backwards, adds no entry, so its cell keeps a
                // span of 1 by 1.
                spans[{firstRow, firstColumn}]
                    = Span {lastRow - firstRow + 1, lastColumn - firstColumn + 1};
            }
        }
    }
    return spans;
}

// Appends text as a worksheet shows it: valid UTF-8, without the characters a workbook
// cannot hold (C0 controls other than tab, line feed and carriage return; U+FFFE, U+FFFF).
void appendShown(std::string& out, std::string_view given)
{
    const std::string text = utf8::fromPdfBytes(given);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
            continue;
        }
        // U+FFFE and U+FFFF are the bytes EF BF BE and EF BF BF. The index moves by two here and
        // by one more in the loop header, which drops all three bytes.
        if (byte == 0xEF && i + 2 < text.size() && text[i + 1] == '\xBF'
            && (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            i += 2;
            continue;
        }
        out += text[i];
    }
}

void takeRuns(const LxExcelStringItem& content, SheetCell& cell)
{
    const LxArray* runs = content.runs();
    cell.bold = runs->count() > 0;
    cell.italic = runs->count() > 0;
    for (std::int32_t i = 0; i < runs->count(); ++i) {
        const auto& run = *static_cast<const Lx_TextInfo*>(runs->objectAtIndex(i));
        appendShown(cell.text, run.text.view());
        cell.bold = cell.bold && run.bold != 0;
        cell.italic = cell.italic && run.italic != 0;
        cell.lowConfidence = cell.lowConfidence || run.isLowConfidence();
        if (i == 0) {
            cell.red = run.red;
            cell.green = run.green;
            cell.blue = run.blue;
        }
    }
}

} // namespace

std::string isoDate(std::int64_t serialDay)
{
    // Days since 1 March of year 0 in the proleptic Gregorian calendar (the civil-from-days
    // method): serial day 25569 is 1 January 1970, which is day 719468 of that count.
    const std::int64_t days = serialDay - 25569 + 719468;
    // An era is 400 years, 146097 days. Division truncates towards zero, so negative days are
    // shifted first to round down: day -1 falls in era -1, and dayOfEra stays within 0 to 146096.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra
        = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Years start on 1 March here, so the leap day comes last and the month lengths follow a
    // regular pattern of 153 days in five months.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // January and February close the shifted year, so they belong to the next calendar year.
    // Serial day 25569 gives era 4, year 369 and shifted month 10: January of 1600 + 369 + 1 =
    // 1970.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(year),
        static_cast<long long>(month), static_cast<long long>(day));
    return text;
}

std::vector<SheetCell> sheetCells(const LxExcelPage& page, const LxExcelManager& manager)
{
    std::vector<SheetCell> cells;
    const auto spans = mergedSpans(page);
    const LxNumberConventions conventions = manager.numberConventions();
    const LxArray* rows = page.rows();
    for (std::int32_t r = 0; rows != nullptr && r < rows->count(); ++r) {
        const LxArray* rowCells = static_cast<const LxExcelRow*>(rows->objectAtIndex(r))->cells();
        for (std::int32_t c = 0; c < rowCells->count(); ++c) {
            const auto& source = *static_cast<const LxExcelCell*>(rowCells->objectAtIndex(c));
            SheetCell cell;
            cell.row = source.content()->row;
            cell.column = source.content()->column;
            takeRuns(*source.content(), cell);
            if (source.type.view() == "n" && source.hasValue()) {
                // The typing's own reading of the text says what kind of value the cell
                // stores and through which format it shows it.
                const LxTypedValue typed = LxValueTyping::recognise(cell.text, conventions);
                cell.numberFormat = typed.formatCode;
                if (typed.kind == LxTypedValue::Date) {
                    cell.kind = SheetCell::Kind::Date;
                    const std::string_view stored = source.value.view();
                    std::int64_t serial = 0;
                    const auto [end, error]
                        = std::from_chars(stored.data(), stored.data() + stored.size(), serial);
                    cell.value = error == std::errc() && end == stored.data() + stored.size()
                        ? isoDate(serial)
                        : std::string(stored);
                } else {
                    cell.kind = SheetCell::Kind::Number;
                    cell.value = std::string(source.value.view());
                }
            }
            if (cell.text.empty() && cell.value.empty()) {
                continue;
            }
            if (const auto span = spans.find({cell.row, cell.column}); span != spans.end()) {
                cell.rowSpan = span->second.rows;
                cell.columnSpan = span->second.columns;
            }
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

} // namespace sw
