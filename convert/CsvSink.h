#pragma once

// CsvSink: the UTF-16 .csv output (CsvOutput): the text of each page (LxExcelPageText, from
// the numbered items), one page after another. The file is named at the start,
// <output folder>/<PDF name>_<time>.csv, and grows in a work folder of the sink's own
// (WorkFolders); finish moves it to that name (or the first free numbered variant of it,
// when the name was taken meanwhile), so an interrupted or failed job leaves nothing under an
// output's name and two jobs of the same name never write into one file. A job whose pages
// held no text leaves a file holding only the byte order mark.
//
// Every failure reads "cannot write to <output folder>: <cause>".

#include "convert/OutputSink.h"
#include "convert/WorkFolders.h"

#include <optional>

namespace sw {

class CsvSink final : public OutputSink {
public:
    CsvSink() = default;
    ~CsvSink() override;

    Analysis analysis() const override { return Analysis::NumberedItems; }
    IoStatus begin(const SinkStart& start) override;
    IoStatus addPage(const AnalysedPage& page) override;
    IoStatus addRelayedPage(const RelayedPage& page) override;
    IoResult<std::string> finish() override;
    IoResult<std::string> finishPartial(std::string_view mark) override;
    void abandon() override;

    // The name the file is to have (fixed by begin).
    const std::string& path() const { return path_; }

private:
    IoResult<std::string> moveIntoPlace(std::string_view mark);
    IoError failure(const IoError& cause) const;

    WorkFolders folders_;
    bool foldersMade_ = false;
    std::string path_;
    std::string workFile_; // the text while it grows, in the work folder
    bool pageAdded_ = false;
};

} // namespace sw
