#pragma once

// LxExcelPackage: the workbook package around the pages: the parts that do not depend on
// what the pages hold (theme, package relationships, content types, document properties,
// the workbook part and its relationships), the empty worksheet files laid down at the start,
// and packing the package folder into the workbook file.
//
// A workbook job calls, in this order:
//   preparePackage(manager, sharedStrings, N, packageFolder)   N = pages to convert
//   sharedStrings.begin()
//   per page: page.createSheet(); sharedStrings.appendPage(page.stringItems());
//             LxExcelWorksheetWriter::writeWorksheet(page)   (writeEmptyWorksheet when the
//             page captured nothing)
//   sharedStrings.end(); LxExcelStyleWriter::writeStyleSheet(*manager.styleSheet, folder)
//   packWorkbook(packageFolder, containerFolder, moveToFinalName)
// The job makes the package folder (WorkFolders) and names the finished file: this library
// knows neither.
//
// Paths are UTF-8 with '/'; a folder text without a trailing '/' gets one. Part writers
// create the folders on their way. Sheets are named Sheet1 to SheetN, sheet i is the i-th
// page converted. Core properties carry the time in UTC.
//
// Failure: each writer returns false when its file cannot be created or written (the writers'
// own error lines name the file); preparePackage returns -1 when any part could not be
// written or N is negative (errno then holds the first failure's cause), else N. packWorkbook
// returns "" when the folder could not be packed whole (see LxZipContainer).

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace sw {

class LxExcelManager;
class LxExcelSharedStrings;

class LxExcelPackage {
public:
    // Given the container's path, moves it to the workbook's final name and returns that
    // name ("" when it could not be moved).
    using MoveToFinalName = std::function<std::string(const std::string& containerPath)>;

    static constexpr const char* kContainerName = "ziptest.zip";

    // Writes every part that does not depend on the pages, gives the package folder to the
    // shared strings, creates the N worksheet files empty, resets the manager's switches and
    // count (thousandSeparator 0, forceLeft 0, recogniseNumbers 1, sharedStringCount 0) and
    // empties the shared pool. Returns N, or -1 (see above).
    static std::int32_t preparePackage(LxExcelManager& manager, LxExcelSharedStrings& sharedStrings,
        std::int32_t sheetCount, const std::string& packageFolder,
        std::time_t now = std::time(nullptr));

    // xl/theme/theme1.xml and _rels/.rels, each with a byte order mark.
    static bool writeFixedParts(const std::string& packageFolder);
    static bool writeContentTypes(const std::string& packageFolder, std::int32_t sheetCount);
    static bool writeAppProperties(const std::string& packageFolder, std::int32_t sheetCount);
    // Created and modified both at `now`, in UTC.
    static bool writeCoreProperties(const std::string& packageFolder, std::time_t now);
    // Refills sharedStrings' relationship list (sheets, theme, styles, shared strings) and
    // writes xl/_rels/workbook.xml.rels from it.
    static bool writeWorkbookRelationships(LxExcelSharedStrings& sharedStrings,
        const std::string& packageFolder, std::int32_t sheetCount);
    static bool writeWorkbookPart(const std::string& packageFolder, std::int32_t sheetCount);
    // Creates (or truncates) xl/worksheets/sheet1.xml to sheet<N>.xml; false when N < 0 or a
    // file cannot be created (the others are still made).
    static bool createSheetFiles(const std::string& packageFolder, std::int32_t sheetCount);

    // Packs the package folder into <containerFolder>ziptest.zip (deleting a leftover of
    // that name first; the package folder itself may hold it, it is not packed into itself),
    // then lets moveToFinalName name it. Returns the workbook's path, or "".
    static std::string packWorkbook(const std::string& packageFolder,
        const std::string& containerFolder, const MoveToFinalName& moveToFinalName);

    // folder with a trailing '/'.
    static std::string folderText(const std::string& folder);
};

} // namespace sw
