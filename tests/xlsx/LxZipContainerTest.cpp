/*
 * Packs small folder trees into zip containers and checks them from two sides: minizip reads
 * names, contents, methods and times back, and a walk over the raw bytes checks the local headers.
 * fillFolder builds the common tree, whose eight files fix the counts and indexes used later. The
 * tests at the zipFolder level look at order, repeatability and parts compressed ahead of time;
 * those at the packWorkbook level look at the naming step and at failures. Containers and side
 * files go into a second temporary folder, since anything in the packed tree would become an entry
 * itself.
 */
#include "xlsx/LxZipContainer.h"

#include "tests/support/TempDir.h"
#include "tests/xlsx/FileText.h"
#include "xlsx/LxExcelPackage.h"
#include "xlsx/PartDeflater.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sw {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// One entry as read back: decompressed bytes, compression method number and the time in MS-DOS
// form.
struct Entry {
    std::string name;
    std::string bytes;
    unsigned long method = 0;
    unsigned long dosDate = 0;
};

// Every entry of a container, in container order, read back with the zip library's reader.
std::vector<Entry> readContainer(const std::string& path)
{
    std::vector<Entry> entries;
    unzFile zip = unzOpen64(path.c_str());
    if (zip == nullptr) {
        ADD_FAILURE() << "cannot open " << path;
        return entries;
    }
    // The loop ends on any status but UNZ_OK, the normal end of the list included. An entry lost
    // that way shows up in the callers' count.
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info64 info {};
        char name[512] = {};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        Entry entry {name, {}, info.compression_method, info.dosDate};
        EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK) << name;
        char buffer[4096];
        // Zero means the end of the entry and a negative value an error; both stop the loop.
        for (int got = 0; (got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;) {
            entry.bytes.append(buffer, static_cast<std::size_t>(got));
        }
        // minizip compares the checksum when an entry that was read to its end is closed, so this
        // result carries the verdict on the data.
        EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << name << ": checksum";
        entries.push_back(entry);
    }
    unzClose(zip);
    return entries;
}

// The version-needed and extra-field lengths of every local file header.
std::vector<std::pair<int, int>> localHeaders(const std::string& bytes)
{
    auto u16 = [&bytes](std::size_t at) {
        // Zip numbers are little-endian: bytes 14 00 give 20. The cast to unsigned char keeps
        // bytes from 0x80 up from turning negative.
        return static_cast<int>(static_cast<unsigned char>(bytes[at]))
            | static_cast<int>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
    };
    std::vector<std::pair<int, int>> headers;
    std::size_t at = 0;
    // The fixed part of a local header is 30 bytes long, and the length test comes first so that
    // u32 stays inside the data. The walk ends at the central directory, whose records carry
    // another signature.
    while (at + 30 <= bytes.size() && u32(at) == 0x04034b50) {
        headers.emplace_back(u16(at + 4), u16(at + 28));
        // The step relies on the compressed size standing in the local header itself. A header
        // with zero there would end the walk early, and the caller's comparison with the entry
        // count would fail.
        at += 30 + u16(at + 26) + u16(at + 28) + u32(at + 18); // compressed size
    }
    return headers;
}

// A package-like tree with files written in an order unlike the container's.
void fillFolder(const TempDir& folder)
{
    // empty/inner holds no file and must leave no entry, as folders get none of their own.
    for (const char* sub :
        {"xl/worksheets", "xl/_rels", "docProps", "_rels", "xl/theme", "empty/inner"}) {
        fs::create_directories(folder / sub);
    }
    folder.write("xl/worksheets/sheet2.xml", std::string(100000, 'x')); // several buffers
    // An empty file still becomes an entry.
    folder.write("xl/worksheets/sheet10.xml", "");
    folder.write("xl/workbook.xml", "<workbook/>");
    folder.write("_rels/.rels", "rels");
    folder.write("docProps/app.xml", "app");
    folder.write("[Content_Types].xml", "types");
    folder.write("xl/theme/theme1.xml", "theme");
    folder.write("xl/_rels/workbook.xml.rels", "wbrels");
}

TEST(LxZipContainer, EntriesComeInAFixedOrderWithContentTypesFirst)
{
    TempDir folder;
    fillFolder(folder);
    fs::create_symlink(folder.path() / "xl", folder.path() / "loop"); // never followed
    // This is plain byte order of the full names: "[" comes before "_", "_" before "d", and
    // sheet10 before sheet2 because "1" is less than "2".
    const std::vector<std::string> expected = {"[Content_Types].xml", "_rels/.rels",
        "docProps/app.xml", "xl/_rels/workbook.xml.rels", "xl/theme/theme1.xml", "xl/workbook.xml",
        "xl/worksheets/sheet10.xml", "xl/worksheets/sheet2.xml"};
    EXPECT_EQ(LxZipContainer::entryNames(folder.path().string()), expected);
    // A slash at the end of the folder must not change the names, and a missing folder gives an
    // empty list.
    EXPECT_EQ(LxZipContainer::entryNames(folder.path().string() + "/"), expected);
    EXPECT_TRUE(LxZipContainer::entryNames((folder / "missing")).empty());
}

TEST(LxZipContainer, PacksEveryFileAsADeflatedEntryWithoutZip64)
{
    TempDir folder;
    TempDir out;
    fillFolder(folder);
    // Files carry their modification time into the entry (local time, two-second steps).
    std::tm when {};
    // std::tm counts years from 1900 and months from 0, so 2 is March. The flag -1 lets mktime
    // find out whether summer time applies.
    when.tm_year = 2016 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 28;
    when.tm_hour = 14;
    when.tm_min = 30;
    // An odd second on purpose: the entry stores 5 / 2 = 2 steps, which reads back as 4 seconds.
    when.tm_sec = 5;
    when.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&when);
    fs::last_write_time(folder / "xl/workbook.xml",
        std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(stamp)));

    const std::string container = out / "book.zip";
    ASSERT_TRUE(LxZipContainer::zipFolder(folder.path().string(), container));
    const std::vector<Entry> entries = readContainer(container);
    const std::vector<std::string> names = LxZipContainer::entryNames(folder.path().string());
    ASSERT_EQ(entries.size(), names.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, names[i]);
        EXPECT_EQ(entries[i].bytes, test::fileText(folder / names[i])) << names[i];
        // Method 8 is deflate, expected for the empty file as well.
        EXPECT_EQ(entries[i].method, 8U) << names[i];
    }
    // 2016-03-28 14:30:04 in MS-DOS form: date (36 << 9 | 3 << 5 | 28), time (14 << 11 | 30 << 5 |
    // 2).
    const unsigned long dos = (36UL << 9 | 3UL << 5 | 28UL) << 16 | (14UL << 11 | 30UL << 5 | 2UL);
    EXPECT_EQ(entries[5].name, "xl/workbook.xml");
    EXPECT_EQ(entries[5].dosDate, dos);

    const auto headers = localHeaders(test::fileText(container));
    ASSERT_EQ(headers.size(), entries.size());
    // Version 20 and no extra field mean a plain container; Zip64 would raise the version to 45
    // and add an extra field.
    for (const auto& [versionNeeded, extraLength] : headers) {
        EXPECT_EQ(extraLength, 0);
        EXPECT_EQ(versionNeeded, 20);
    }

    // The same folder packed again gives the same container.
    const std::string again = out / "again.zip";
    ASSERT_TRUE(LxZipContainer::zipFolder(folder.path().string(), again));
    EXPECT_EQ(test::fileText(again), test::fileText(container));
}

// A part deflated while it was written (in pieces, on another thread) goes into the container
// as the same bytes as one deflated while packing; a copy that no longer fits its file, or
// that is gone, is not used.
TEST(LxZipContainer, APartDeflatedAheadPacksToTheSameContainer)
{
    TempDir folder;
    TempDir out;
    fillFolder(folder);
    std::string part;
    for (int i = 0; i < 40000; ++i) {
        // The number runs through 0 to 999 in mixed order (0, 919, 838 and so on). The part comes
        // to 995,600 bytes.
        part += "<si><t>" + std::to_string(i * 7919 % 1000) + " entry</t></si>";
    }
    folder.write("xl/sharedStrings.xml", part);
    const auto stamp = fs::last_write_time(folder / "xl/workbook.xml");
    fs::last_write_time(folder / "xl/sharedStrings.xml", stamp);
    const std::string plain = out / "plain.zip";
    ASSERT_TRUE(LxZipContainer::zipFolder(folder.path().string(), plain));

    const auto deflateAhead = [&](const std::string& side) {
        PartDeflater deflater(side);
        // That makes 15 full pieces and a last one of 12,560 bytes; substr shortens the last by
        // itself.
        for (std::size_t at = 0; at < part.size(); at += 65536) {
            deflater.add(std::string_view(part).substr(at, 65536));
        }
        const std::optional<DeflatedPart> copy = deflater.finish();
        EXPECT_TRUE(copy.has_value());
        // A failed finish is already reported above, so an empty part is returned here instead of
        // throwing.
        return copy.value_or(DeflatedPart {});
    };
    const DeflatedPart copy = deflateAhead(out / "side.deflated");
    // size is the length before compression. Packing compares it with the file to see whether the
    // copy still fits.
    EXPECT_EQ(copy.size, part.size());
    const std::string ahead = out / "ahead.zip";
    // Copies are handed over by entry name; the other entries are compressed while packing.
    ASSERT_TRUE(LxZipContainer::zipFolder(
        folder.path().string(), ahead, {}, {{"xl/sharedStrings.xml", copy}}));
    EXPECT_EQ(test::fileText(ahead), test::fileText(plain));

    struct Case {
        const char* what;
        DeflatedPart copy;
    };
    // One byte too many makes the copy look outdated. In both cases packing must succeed by
    // compressing the file itself.
    DeflatedPart stale = copy;
    stale.size += 1;
    DeflatedPart gone = copy;
    gone.path = out / "missing.deflated";
    for (const Case& c : {Case {"stale", stale}, Case {"gone", gone}}) {
        SCOPED_TRACE(c.what);
        const std::string packed = out / (std::string(c.what) + ".zip");
        ASSERT_TRUE(LxZipContainer::zipFolder(
            folder.path().string(), packed, {}, {{"xl/sharedStrings.xml", c.copy}}));
        EXPECT_EQ(test::fileText(packed), test::fileText(plain));
    }
}

TEST(LxZipContainer, PackingReplacesALeftoverContainerAndNamesTheWorkbook)
{
    TempDir folder;
    TempDir out;
    fillFolder(folder);
    // Stands under the name packWorkbook gives its container, so the packing has to overwrite it
    // and not append to it.
    out.write("ziptest.zip", "left by an earlier run, not a zip at all");
    std::string handedOver;
    // The naming step gets the finished container's path, and the path it returns becomes the
    // result.
    const IoResult<std::string> packed = LxExcelPackage::packWorkbook(folder.path().string(),
        out.path().string(), [&](const std::string& container) -> IoResult<std::string> {
            handedOver = container;
            const std::string named = out / "report_20160328143005.xlsx";
            fs::rename(container, named);
            return named;
        });
    ASSERT_TRUE(packed);
    const std::string& result = packed.value();
    EXPECT_EQ(handedOver, out / "ziptest.zip");
    EXPECT_EQ(result, out / "report_20160328143005.xlsx");
    EXPECT_FALSE(fs::exists(out / "ziptest.zip"));
    // Opening as a zip with the eight files of the tree proves that the leftover text is gone.
    EXPECT_EQ(readContainer(result).size(), 8U);

    // Without a naming step the container keeps its name.
    EXPECT_EQ(
        LxExcelPackage::packWorkbook(folder.path().string(), out.path().string() + "/", {}).value(),
        out / "ziptest.zip");
}

TEST(LxZipContainer, AContainerThatCannotBeMadeWhole)
{
    TempDir folder;
    TempDir out;
    fillFolder(folder);
    bool called = false;
    const IoResult<std::string> packed = LxExcelPackage::packWorkbook(folder.path().string(),
        out / "no/such/folder", [&called](const std::string& path) -> IoResult<std::string> {
            called = true;
            return path;
        });
    ASSERT_FALSE(packed);
    // The error carries the system's cause and the container path that was tried, and the naming
    // step is not run for a container that does not exist.
    EXPECT_EQ(packed.error().cause, std::errc::no_such_file_or_directory);
    EXPECT_EQ(packed.error().path, out / "no/such/folder/ziptest.zip");
    EXPECT_FALSE(called);

    // A file that cannot be read fails its entry.
    zipFile zip = zipOpen64((out / "partial.zip").c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    // The entry is begun before its file proves unreadable, so it stays in the container without
    // content. That is why two entries are counted below and the good one has index 1.
    EXPECT_FALSE(LxZipContainer::addFileToZip(zip, out / "missing.xml", "missing.xml"));
    EXPECT_TRUE(LxZipContainer::addFileToZip(zip, folder / "_rels/.rels", "//\\_rels/.rels"));
    // Closing writes the central directory, without which the reader could not open the file.
    zipClose(zip, nullptr);
    const std::vector<Entry> entries = readContainer(out / "partial.zip");
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[1].name, "_rels/.rels"); // leading separators removed
    EXPECT_EQ(entries[1].bytes, "rels");
}

} // namespace
} // namespace sw
