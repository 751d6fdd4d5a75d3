/*
 * Gathers page texts in one file inside a work folder and gives it its final name only at the end.
 * begin fixes both paths and must run first, as the page methods append to workFile_. finish and
 * finishPartial lead to moveIntoPlace; abandon, which the destructor also runs, removes the work
 * folders.
 */
#include "convert/CsvSink.h"

#include "convert/CsvOutput.h"
#include "convert/FailureReason.h"
#include "convert/OutputNames.h"
#include "convert/PageRelay.h"
#include "foundation/LxString.h"
#include "foundation/Utf8.h"
#include "layout/LxExcelPageText.h"

namespace sw {

CsvSink::~CsvSink()
{
    abandon();
}

IoError CsvSink::failure(const IoError& cause) const
{
    return writeFailure(sourceFolder(path_), cause);
}

IoStatus CsvSink::begin(const SinkStart& start)
{
    path_ = csvName(start.outputFolder, start.sourcePath);
    const IoStatus made = folders_.makeFolderSet(start.sourcePath, start.outputFolder);
    // Set before made is checked, so abandon also runs the removal after a failed makeFolderSet.
    foldersMade_ = true;
    workFile_ = folders_.packageFolder() + path_.substr(path_.rfind('/') + 1);
    if (!made) {
        return failure(made.error());
    }
    return {};
}

IoStatus CsvSink::addPage(const AnalysedPage& added)
{
    // Set even for a page without text, so finishPartial still delivers a file when all pages were
    // blank.
    pageAdded_ = true;
    if (added.page == nullptr) {
        return {};
    }
    const LxString* text = LxExcelPageText::buildPageText(*added.page);
    if (text->length() == 0) {
        return {};
    }
    if (const IoStatus appended = appendCsvPage(workFile_, utf8::toUtf16(text->view()));
        !appended) {
        // The task fails; the partial file goes with the work folder.
        return failure(appended.error());
    }
    return {};
}

IoStatus CsvSink::addRelayedPage(const RelayedPage& added)
{
    pageAdded_ = true;
    if (added.report.csvText.empty()) {
        return {};
    }
    if (const IoStatus appended = appendCsvPage(workFile_, added.report.csvText); !appended) {
        return failure(appended.error());
    }
    return {};
}

IoResult<std::string> CsvSink::finish()
{
    return moveIntoPlace({});
}

IoResult<std::string> CsvSink::finishPartial(std::string_view mark)
{
    if (!pageAdded_) {
        abandon();
        return noPageConverted();
    }
    return moveIntoPlace(mark);
}

IoResult<std::string> CsvSink::moveIntoPlace(std::string_view mark)
{
    // Without any text no append has created the file, and the move would have nothing to move.
    if (const IoStatus made = ensureCsvFile(workFile_); !made) {
        return failure(made.error());
    }
    // Whatever took the name meanwhile stays: the file takes the first free name.
    IoResult<std::string> moved = moveWithoutReplacing(workFile_, markedName(path_, mark));
    if (!moved) {
        return failure(moved.error());
    }
    // The move may have picked another free name; path() must report the real one.
    path_ = moved.value();
    return moved;
}

void CsvSink::abandon()
{
    if (foldersMade_) {
        folders_.removeWorkFolders(); // with a file not moved into place
        foldersMade_ = false;
    }
}

} // namespace sw
