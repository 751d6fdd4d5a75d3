#pragma once

// LxExcelSharedStrings: the workbook's shared-string part, xl/sharedStrings.xml, written as
// a stream: begun once per workbook, one page's entries appended after each page's analysis
// (in the order their indices were given), ended once when the job ends, also when it was
// stopped. Every entry is rich text: one run per text item, with its size, colour, font
// name, bold and italic. Entries are never shared: equal texts give two entries.
//
// What a spreadsheet program would refuse or read differently never reaches the part:
//  - an entry longer than a cell holds (32,767 characters, counted in UTF-16 units) is cut
//    there at a character boundary, later runs are left out;
//  - a literal text of the form _xHHHH_ (which readers decode as an escaped character) gets
//    its underscore escaped as _x005F_, so it reads back as written;
//  - a white run is written black (white on the sheet's white would be invisible).
//
// The object also carries the workbook's relationship list (LxRelationships), which the
// package writer refills at every workbook start.
//
// Ownership: one per workbook job, owned by the job. It retains the current entries list and
// its relationship list. The destructor ends a part that is still open.
//
// Failure: begin() and end() return the cause when the part cannot be created or written
// (end() also fails when no part was begun: the workbook would lack it); appending to a part
// that is not open writes nothing.

#include "foundation/IoResult.h"
#include "foundation/LxArray.h"
#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "xlsx/LxPartFile.h"
#include "xlsx/PartDeflater.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sw {

class LxExcelStringItem;
class Lx_TextInfo;

class LxExcelSharedStrings : public LxObject {
public:
    // Characters a cell holds.
    static constexpr std::int64_t kMaxCellCharacters = 32767;

    LxExcelSharedStrings();
    ~LxExcelSharedStrings() override;
    // One per workbook job; the open part is its own.
    LxExcelSharedStrings(const LxExcelSharedStrings&) = delete;
    const char* className() const override;

    // The workbook's package folder; a missing trailing '/' is added. Sets the part path.
    void setPackageFolder(std::string_view folder);
    const LxString& packageFolder() const { return packageFolder_; }
    const LxString& partPath() const { return partPath_; }

    // Opens the part (creating its folders) and starts the sst element; the written count
    // starts at 0. A part still open is ended first.
    IoStatus begin();
    // The page's string items (LxExcelStringItem), retained until replaced.
    void setCurrentEntries(LxArray* entries);
    // Writes the current entries and adds their number to the written count.
    void appendPage();
    void appendPage(LxArray* entries);
    // Closes sst and the file and forgets the writer. Succeeds when the part was written whole.
    IoStatus end();
    bool isOpen() const { return part_.has_value(); }

    // From the next begin() on, the part is also deflated while it is written (PartDeflater),
    // its stream kept in the package folder as kDeflatedName; leave that file out of the
    // container and hand deflatedCopy() to it.
    static constexpr const char* kDeflatedName = ".sharedStrings.deflated";
    // The part's entry name in the package.
    static constexpr const char* kPartName = "xl/sharedStrings.xml";
    void setDeflateAhead(bool on) { deflateAhead_ = on; }
    // The deflated stream of the part that end() closed whole, if it was made.
    const std::optional<DeflatedPart>& deflatedCopy() const { return deflated_; }
    // Entries written since begin().
    std::int32_t writtenCount() const { return writtenCount_; }
    // Entries of the last appended page that were cut at kMaxCellCharacters.
    std::int32_t cutOnLastPage() const { return cutOnLastPage_; }

    // The workbook part's relationships (LxRelationships), in identifier order.
    LxArray* workbookRelationships() const { return workbookRelationships_.get(); }

    // The part in pieces, for pages whose entries are written elsewhere (in other
    // processes): its bytes before the first entry, what one page's entries add (what
    // appendPage writes for them; returns how many were cut), its bytes after the last entry,
    // and the whole part of a workbook without entries. The part is the opening, the pages'
    // pieces in order and the closing, or the empty part.
    static std::string openingBytes();
    static std::int32_t writePageEntries(
        const LxArray* entries, std::function<void(std::string_view)> sink);
    static std::string closingBytes();
    static std::string emptyPartBytes();

    // One si element for item; true when its text was cut to fit a cell.
    static bool writeEntry(LxXMLFileWriter& writer, const LxExcelStringItem& item);
    // One r element: the run's properties and text.
    static void writeRun(LxXMLFileWriter& writer, const Lx_TextInfo& run, std::string_view text);
    // text with the underscore of every _xHHHH_ written as _x005F_.
    static std::string escapeLiteralEscapes(std::string_view text);
    // The number of leading bytes of text that hold at most `budget` characters (UTF-16 units
    // for valid UTF-8, bytes otherwise), never cutting a character; budget is reduced by
    // what they hold.
    static std::size_t prefixWithin(std::string_view text, std::int64_t& budget);

private:
    // The sst start tag, open.
    static void startPart(LxXMLFileWriter& writer);

    std::int32_t writtenCount_ = 0;
    std::int32_t cutOnLastPage_ = 0;
    std::optional<LxPartFile> part_; // while the part is open
    bool deflateAhead_ = false;
    std::unique_ptr<PartDeflater> deflater_; // while the part is open, when deflating ahead
    std::optional<DeflatedPart> deflated_;
    LxRef<LxArray> currentEntries_;
    LxString packageFolder_;
    LxString partPath_;
    LxRef<LxArray> workbookRelationships_;
};

} // namespace sw
