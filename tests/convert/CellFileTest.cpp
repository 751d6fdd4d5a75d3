/*
 * Exercises CellFile through its public calls and compares the bytes that end up on disk. The file
 * tests build cells with textCell, hand them over a page at a time with appendPage, then call
 * finish, whose result carries the path really used. That path can differ from the one asked for,
 * so the content is read through the result. Two table tests need no file at all: csvField for
 * quoting and isoDate for serial days.
 */
#include "convert/CellFile.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sw {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Row and column count from 1 within the page. Fields not set here keep SheetCell's defaults,
// which the JSON test below pins: spans of 1, neither bold nor italic, black.
SheetCell textCell(std::int32_t row, std::int32_t column, std::string text)
{
    SheetCell cell;
    cell.row = row;
    cell.column = column;
    cell.text = std::move(text);
    return cell;
}

TEST(CellFile, QuotesFieldsAsRfc4180Says)
{
    // Text first, expected field second. In the last row the single byte E9 is read as é and comes
    // out as the two UTF-8 bytes C3 A9.
    const std::pair<const char*, const char*> cases[] = {
        {"plain text", "plain text"}, {"", ""}, {"1,234.50", "\"1,234.50\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""}, {"semi;colon\ttab", "semi;colon\ttab"},
        {"caf\xE9, cr\xE8me", "\"caf\xC3\xA9, cr\xC3\xA8me\""}, // never bytes that are not UTF-8
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(CellFile::csvField(text), field) << text;
    }
}

TEST(CellFile, WritesOneRecordPerRowAsWideAsTheWidestWithCrlf)
{
    TempDir dir;
    // The true puts the page number before each record; the next test passes false and gets none.
    CellFile file(CellFileFormat::Utf8Csv, true, dir / "out.csv");
    // Page 4: row 1 empty, row 2 two cells with a gap between; page 9: one cell of column 4,
    // a number and a date as values.
    ASSERT_TRUE(file.appendPage(4, {textCell(2, 1, "a,b"), textCell(2, 3, "c")}));
    ASSERT_TRUE(file.appendPage(5, {})) << "a page without cells adds no record";
    SheetCell number = textCell(1, 2, "1,234.50");
    number.kind = SheetCell::Kind::Number;
    number.value = "1234.5";
    SheetCell date = textCell(1, 4, "2 March 2026");
    date.kind = SheetCell::Kind::Date;
    date.value = "2026-03-02";
    ASSERT_TRUE(file.appendPage(9, {number, date}));
    const IoResult<std::string> path = file.finish();
    ASSERT_TRUE(path) << path.error().cause.message();
    EXPECT_EQ(path.value(), dir / "out.csv");
    // The widest row of the whole file sets the width. Column 4 on page 9 gives page 4's records
    // five fields too, page number included, so the empty row 1 is a 4 and four commas.
    EXPECT_EQ(test::readFile(path.value()),
        "4,,,,\r\n"
        "4,\"a,b\",,c,\r\n"
        "9,,1234.5,,2026-03-02\r\n");
}

TEST(CellFile, AnEmptyRecordOfOneFieldIsQuotedSoThatReadersKeepIt)
{
    TempDir dir;
    CellFile file(CellFileFormat::Utf8Csv, false, dir / "out.csv");
    // Rows 1 and 2 have no cells but still give a record each, which keeps x on the third line.
    ASSERT_TRUE(file.appendPage(1, {textCell(3, 1, "x")}));
    const IoResult<std::string> path = file.finish();
    ASSERT_TRUE(path);
    EXPECT_EQ(test::readFile(path.value()), "\"\"\r\n\"\"\r\nx\r\n");
}

TEST(CellFile, NeverReplacesAFileAndLeavesNothingWhenItCannotWrite)
{
    TempDir dir;
    dir.write("out.jsonl", "keep");
    CellFile file(CellFileFormat::JsonLines, false, dir / "out.jsonl");
    ASSERT_TRUE(file.appendPage(2, {textCell(1, 1, "\"quoted\"")}));
    const IoResult<std::string> path = file.finish();
    ASSERT_TRUE(path);
    EXPECT_EQ(path.value(), dir / "out_1.jsonl");
    EXPECT_EQ(test::readFile(dir / "out.jsonl"), "keep");
    EXPECT_EQ(test::readFile(path.value()),
        "{\"page\":2,\"row\":1,\"column\":1,\"rowSpan\":1,\"columnSpan\":1,\"text\":"
        "\"\\\"quoted\\\"\",\"type\":\"text\",\"bold\":false,\"italic\":false,\"color\":"
        "\"#000000\"}\n");

    // The parent folders do not exist and are not created, so appendPage fails and finish fails
    // after it.
    CellFile missing(CellFileFormat::Utf8Csv, false, dir / "no/such/folder/out.csv");
    EXPECT_FALSE(missing.appendPage(1, {textCell(1, 1, "x")}));
    EXPECT_FALSE(missing.finish());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
        << "only the two outputs: no temporary file stays";
}

TEST(CellFile, DatesAreTheirSerialDaysInTheGregorianCalendar)
{
    // Serial 61, not 60, is 1 March 1900, because the spreadsheet count includes a 29 February
    // 1900 that the calendar lacks.
    const std::pair<std::int64_t, const char*> cases[] = {
        {61, "1900-03-01"},
        {25569, "1970-01-01"},
        {36585, "2000-02-29"},
        {45658, "2025-01-01"},
        {2958465, "9999-12-31"},
    };
    for (const auto& [serial, text] : cases) {
        EXPECT_EQ(isoDate(serial), text) << serial;
    }
}

} // namespace
} // namespace sw
