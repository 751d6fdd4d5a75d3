#pragma once

// CellsSink: the outputs for data tools, the analysed cells (SheetCells) as UTF-8 CSV or JSON
// Lines (CellFile), named <output folder>/<PDF name>_<time>.csv or .jsonl. Nothing is made
// before the first page with cells. Every failure reads "cannot write to <the place>: <cause>".

#include "convert/CellFile.h"
#include "convert/OutputSink.h"

#include <memory>
#include <string>

namespace sw {

class CellsSink final : public OutputSink {
public:
    CellsSink(CellFileFormat format, bool pageColumn);
    ~CellsSink() override;

    Analysis analysis() const override { return Analysis::Sheet; }
    IoStatus begin(const SinkStart& start) override;
    IoStatus addPage(const AnalysedPage& page) override;
    IoStatus addRelayedPage(const RelayedPage& page) override;
    const std::string& pageWarning() const override { return warning_; }
    IoResult<std::string> finish() override;
    IoResult<std::string> finishPartial(std::string_view mark) override;
    void abandon() override;

private:
    IoResult<std::string> finishAs(std::string_view mark);

    CellFileFormat format_;
    bool pageColumn_;
    std::unique_ptr<CellFile> cells_;
    bool pageAdded_ = false;
    std::string warning_;
};

} // namespace sw
