#pragma once

// PageRelay: the messages between a conversion that splits one document's pages over worker
// processes (SplitPages, the parent) and those workers (PageWorker), and the channel they go
// over: one end of a socket pair each, whole messages (a type and a body).
//
//   parent -> worker   Setup (once: the document, its password, the output's kind), Page
//                      (convert this page; with the evidence of the pages before it when
//                      known), Evidence (those pages' evidence, when it came later),
//                      Verdict (a workbook page's place in the workbook, or: again), Styles
//                      (records the workbook filed, for the worker's copy), Stop
//   worker -> parent   Ready (takes a page), Evidence (after a page's number clues), Report
//                      (a page analysed), Written (a workbook page's worksheet), Failed
//
// The password goes only over this channel, never in arguments or the environment. A body
// that does not parse is refused (decode gives false): the other end is not a worker of ours
// or not of this build.

#include "convert/ConversionJob.h"
#include "convert/OcrSettings.h"
#include "convert/OutputFormat.h"
#include "convert/SheetCells.h"
#include "foundation/FileDescriptor.h"
#include "foundation/LxNumberConventions.h"
#include "layout/StyleSheetAppends.h"
#include "xlsx/PartDeflater.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

enum class RelayType : std::uint32_t {
    Setup = 1,
    Page,
    Evidence,
    Verdict,
    Styles,
    Stop,
    Ready,
    Report,
    Written,
    Failed,
};

struct RelayMessage {
    RelayType type = RelayType::Stop;
    std::string body;
};

// What the number evidence holds after a page: its clue counts and the read-ahead's progress.
using EvidenceToken = EvidenceState;

struct RelaySetup {
    std::string pdfPath;
    std::string password;
    OutputFormat format = OutputFormat::Workbook;
    ThousandsMode thousands = ThousandsMode::Automatic;
    OcrSettings ocr;
    std::string packageFolder; // a workbook's: where the pages' pieces go
};

struct PageOrder {
    std::int32_t page = 0;
    std::int32_t sheet = 0;
    std::optional<EvidenceToken> evidence; // of the pages before it
};

struct EvidenceNote {
    std::int32_t page = 0; // the page whose clues it follows
    EvidenceToken evidence;
};

struct PageReport {
    std::int32_t page = 0;
    std::int32_t sheet = 0;
    bool hasItems = false; // false: nothing was captured (an empty sheet)
    std::string warning; // what the page lost to a sheet's limits ("" when nothing)
    bool unreadScan = false; // a scan left unread (OCR off)
    // A workbook's page: the copy of the style sheet it was analysed against, the records it
    // added, its shared strings and their piece of the part's deflated stream.
    SheetMark styleBase;
    StyleAppends styles;
    std::int32_t stringCount = 0;
    std::optional<DeflatedPart> strings;
    std::u16string csvText; // a UTF-16 CSV's page: its text
    std::vector<SheetCell> cells; // the cells of a UTF-8 CSV's or JSON Lines' page
};

// A page as a worker made it, for the output's sink: its report, and a workbook page's
// worksheet deflated (none for a page without text, which gets the empty worksheet).
struct RelayedPage {
    PageReport report;
    std::optional<DeflatedPart> worksheet;
};

struct Verdict {
    std::int32_t page = 0;
    bool again = false; // analyse the page again (its records did not fit)
    StylePlacement placement;
    std::int32_t stringOffset = 0; // the index of its first shared string
};

struct WrittenPage {
    std::int32_t page = 0;
    DeflatedPart worksheet;
};

struct FailedPage {
    std::int32_t page = 0; // 0: before any page (setting up)
    std::string reason;
};

std::string encode(const RelaySetup& message);
std::string encode(const PageOrder& message);
std::string encode(const EvidenceNote& message);
std::string encode(const PageReport& message);
std::string encode(const Verdict& message);
std::string encode(const StyleAppends& message);
std::string encode(const WrittenPage& message);
std::string encode(const FailedPage& message);
bool decode(std::string_view body, RelaySetup& message);
bool decode(std::string_view body, PageOrder& message);
bool decode(std::string_view body, EvidenceNote& message);
bool decode(std::string_view body, PageReport& message);
bool decode(std::string_view body, Verdict& message);
bool decode(std::string_view body, StyleAppends& message);
bool decode(std::string_view body, WrittenPage& message);
bool decode(std::string_view body, FailedPage& message);

// One end of a worker's channel (a stream socket).
class RelayChannel {
public:
    RelayChannel() = default;
    explicit RelayChannel(FileDescriptor end);

    int fd() const { return end_.get(); }
    bool isOpen() const { return end_.isOpen(); }
    void close() { static_cast<void>(end_.close()); }

    // Sends one message whole (waiting while the other end's buffer is full); false when the
    // other end is gone.
    bool send(RelayType type, std::string_view body = {});
    // Reads what the socket holds; waits for something first when wait is set. False once
    // the other end has closed it (or it failed): the messages read before stay to be taken.
    bool read(bool wait);
    // The next whole message read, if there is one.
    std::optional<RelayMessage> next();

private:
    FileDescriptor end_;
    std::string received_;
    std::size_t taken_ = 0;
};

} // namespace sw
