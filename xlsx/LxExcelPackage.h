#pragma once

// LxExcelPackage: the workbook package around the pages: the parts that do not depend on
// what the pages hold (theme, package relationships, content types, document properties,
// the workbook part and its relationships), the empty worksheet files laid down at the start,
// and packing the package folder into the workbook file.
//
// A workbook job calls, in this order:
//   preparePackage(sharedStrings, pages, packageFolder)   pages = the page list
//   sharedStrings.begin()
//   per page: PageAnalysis::buildSheet(page); sharedStrings.appendPage(page.stringItems());
//             LxExcelWorksheetWriter::writeWorksheet(page)   (writeEmptyWorksheet when the
//             page captured nothing)
//   sharedStrings.end(); LxExcelStyleWriter::writeStyleSheet(*manager.styleSheet(), folder)
//   packWorkbook(packageFolder, containerFolder, moveToFinalName)
// The job makes the package folder (WorkFolders) and names the finished file: this library
// knows neither.
//
// Paths are UTF-8 with '/'; a folder text without a trailing '/' gets one. Part writers
// create the folders on their way. Sheet i is the i-th page of the list and is named after it,
// "Page 3" (sheetNames). Core properties carry the time in UTC.
//
// Failure: each writer returns the cause and the file when its file cannot be created or
// written; preparePackage tries every part and returns the first failure (or invalid_argument
// when N is negative). packWorkbook fails when the folder could not be packed whole (see
// LxZipContainer) or the container could not be given its final name.

#include "foundation/IoResult.h"
#include "xlsx/LxZipContainer.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace sw {

class LxExcelSharedStrings;

class LxExcelPackage {
public:
    // Given the container's path, moves it to the workbook's final name and returns that
    // name, or why it could not be moved.
    using MoveToFinalName = std::function<IoResult<std::string>(const std::string& containerPath)>;

    static constexpr const char* kContainerName = "ziptest.zip";
    // The longest sheet name a spreadsheet program accepts.
    static constexpr std::size_t kMaxSheetNameLength = 31;

    // The sheets' names for the page list: "Page <n>", and "Page <n> (2)" for a page listed
    // again, so every name is unique; none is longer than 29 characters (kMaxSheetNameLength).
    static std::vector<std::string> sheetNames(const std::vector<int>& pages);

    // Writes every part that does not depend on the pages, gives the package folder to the
    // shared strings and creates the N worksheet files empty. The strings it made are
    // autoreleased: the job cleans the pool afterwards.
    static IoStatus preparePackage(LxExcelSharedStrings& sharedStrings,
        const std::vector<int>& pages, const std::string& packageFolder,
        std::time_t now = std::time(nullptr));
    // The same for the pages 1 to sheetCount.
    static IoStatus preparePackage(LxExcelSharedStrings& sharedStrings, std::int32_t sheetCount,
        const std::string& packageFolder, std::time_t now = std::time(nullptr));

    // The parts that list the sheets (content types, the document properties' titles, the
    // workbook part and its relationships) for the page list pages: preparePackage writes
    // them for the task's list, a workbook that ends early again for the pages it holds.
    static IoStatus writeSheetList(LxExcelSharedStrings& sharedStrings,
        const std::vector<int>& pages, const std::string& packageFolder);

    // xl/theme/theme1.xml and _rels/.rels, each with a byte order mark.
    static IoStatus writeFixedParts(const std::string& packageFolder);
    static IoStatus writeContentTypes(const std::string& packageFolder, std::int32_t sheetCount);
    static IoStatus writeAppProperties(
        const std::string& packageFolder, const std::vector<std::string>& sheetNames);
    // Created and modified both at `now`, in UTC.
    static IoStatus writeCoreProperties(const std::string& packageFolder, std::time_t now);
    // Refills sharedStrings' relationship list (sheets, theme, styles, shared strings) and
    // writes xl/_rels/workbook.xml.rels from it.
    static IoStatus writeWorkbookRelationships(LxExcelSharedStrings& sharedStrings,
        const std::string& packageFolder, std::int32_t sheetCount);
    static IoStatus writeWorkbookPart(
        const std::string& packageFolder, const std::vector<std::string>& sheetNames);
    // Creates (or truncates) xl/worksheets/sheet1.xml to sheet<N>.xml; fails when N < 0 or a
    // file cannot be created (the others are still made).
    static IoStatus createSheetFiles(const std::string& packageFolder, std::int32_t sheetCount);

    // Packs the package folder, but for the files named in leaveOut (paths relative to it),
    // into <containerFolder>ziptest.zip (deleting a leftover of that name first; the package
    // folder itself may hold it, it is not packed into itself), then lets moveToFinalName
    // name it. Returns the workbook's path.
    // Parts deflated while they were written (deflated) are copied, not deflated again.
    static IoResult<std::string> packWorkbook(const std::string& packageFolder,
        const std::string& containerFolder, const MoveToFinalName& moveToFinalName,
        const std::vector<std::string>& leaveOut = {},
        const LxZipContainer::DeflatedParts& deflated = {});
};

} // namespace sw
