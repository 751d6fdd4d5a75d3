/*
 * Writes the workbook's shared strings as one stream of rich-text entries. setPackageFolder fixes
 * the path, begin() opens the part and its sst element, appendPage adds a page's entries through
 * writeEntry and writeRun, and end() closes the part. While the part is open, a deflater may
 * receive a copy of the same bytes. The static functions produce the part in pieces instead; they
 * share startPart and writeEntry with the streamed way, so a change there affects both.
 */
#include "xlsx/LxExcelSharedStrings.h"

#include "xlsx/LxFontSize.h"

#include "foundation/LxArray.h"
#include "foundation/PathText.h"
#include "foundation/Utf8.h"
#include "layout/LxExcelStringItem.h"
#include "layout/Lx_TextInfo.h"
#include "xlsx/LxNamespaces.h"
#include "xlsx/LxNumberText.h"
#include "xlsx/LxXMLFileWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace sw {

namespace {

// Plain ranges instead of std::isxdigit, which is undefined for negative values, as bytes above
// 0x7F are where char is signed.
bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether text holds _xHHHH_ at position i.
bool escapeAt(std::string_view text, std::size_t i)
{
    // The length is tested first so that the fixed offsets stay inside text; i must not exceed
    // text.size(). In _x000D_ the underscores are at offsets 0 and 6 and the four digits at 2 to
    // 5.
    if (text.size() - i < 7 || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_') {
        return false;
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 2,
        text.begin() + static_cast<std::ptrdiff_t>(i) + 6, isHexDigit);
}

// Whether some _xHHHH_ in text needs its underscore escaped.
bool needsLiteralEscapes(std::string_view text)
{
    // The search resumes one character on, not after a failed candidate, so in _x00_x000D_ the
    // escape starting at the second underscore is still found.
    for (std::size_t i = text.find('_'); i != std::string_view::npos; i = text.find('_', i + 1)) {
        if (escapeAt(text, i)) {
            return true;
        }
    }
    return false;
}

void writeValueElement(LxXMLFileWriter& writer, const char* name, std::string_view value)
{
    writer.addEmptyElement(name, "val", value);
}

// A run's size as written: most runs of a page share a few sizes, so the last one is kept.
const std::string& sizeText(double size)
{
    // NaN equals nothing, so the first call always makes the text. The reference returned holds
    // only until the next call on the same thread.
    thread_local double lastSize = std::numeric_limits<double>::quiet_NaN();
    thread_local std::string lastText;
    // 0.0 and -0.0 compare equal, so the sign is compared separately to keep them from sharing a
    // text.
    if (!(size == lastSize) || std::signbit(size) != std::signbit(lastSize)) {
        lastText = LxNumberText::fixed(LxFontSize::clamped(size + 0.5), 6);
        lastSize = size;
    }
    return lastText;
}

} // namespace

LxExcelSharedStrings::LxExcelSharedStrings()
    : workbookRelationships_(LxRef<LxArray>::adopt(new LxArray()))
{
}

LxExcelSharedStrings::~LxExcelSharedStrings()
{
    static_cast<void>(end()); // too late to report
}

const char* LxExcelSharedStrings::className() const
{
    return "LxExcelSharedStrings";
}

void LxExcelSharedStrings::setPackageFolder(std::string_view folder)
{
    const std::string withSlash = withTrailingSlash(folder);
    // The appends below add to what is there, so both strings are emptied first. A part already
    // open stays at the path it was begun with.
    packageFolder_.clear();
    packageFolder_.appendBytes(withSlash.data(), static_cast<std::int32_t>(withSlash.size()));
    partPath_.clear();
    partPath_.appendString(&packageFolder_);
    partPath_.appendCString(kPartName);
}

IoStatus LxExcelSharedStrings::begin()
{
    static_cast<void>(end()); // a part begun twice: the new one is what counts
    writtenCount_ = 0;
    // Drops the copy of an earlier part, so that deflatedCopy() cannot offer it for the new one.
    deflated_.reset();
    part_.emplace(std::string(partPath_.view()));
    LxXMLFileWriter& writer = part_->writer();
    // Set up before startPart, since the deflated stream must contain the start tag too.
    if (deflateAhead_) {
        deflater_
            = std::make_unique<PartDeflater>(std::string(packageFolder_.view()) + kDeflatedName);
        // The writer holds a plain pointer; deflater_ owns the object and must outlive the writer,
        // which end() sees to.
        writer.setCopy(
            [deflater = deflater_.get()](std::string_view bytes) { deflater->add(bytes); });
    }
    startPart(writer);
    // Flushed so that the status returned already covers the start tag and a file that cannot be
    // written shows up here.
    writer.flush();
    return writer.status();
}

void LxExcelSharedStrings::startPart(LxXMLFileWriter& writer)
{
    writer.startElement("sst");
    writer.addAttribute("xmlns", xmlns::kSpreadsheetMain);
}

std::string LxExcelSharedStrings::openingBytes()
{
    std::string bytes;
    LxPartFile part([&bytes](std::string_view piece) { bytes.append(piece); });
    startPart(part.writer());
    part.writer().addText(""); // closes the start tag, as the first entry would
    part.writer().flush();
    return bytes;
}

std::int32_t LxExcelSharedStrings::writePageEntries(
    const LxArray* entries, std::function<void(std::string_view)> sink)
{
    const auto writer = LxRef<LxXMLFileWriter>::adopt(new LxXMLFileWriter(std::move(sink)));
    // Treats sst as already open without writing its start tag, which comes from openingBytes. The
    // member counts are not touched; a caller adds up entries and cuts itself.
    writer->continueInside("sst");
    std::int32_t cut = 0;
    for (std::int32_t i = 0; i < entries->count(); ++i) {
        if (writeEntry(
                *writer, *static_cast<const LxExcelStringItem*>(entries->objectAtIndex(i)))) {
            ++cut;
        }
    }
    writer->flush();
    return cut;
}

std::string LxExcelSharedStrings::closingBytes()
{
    std::string bytes;
    const auto writer = LxRef<LxXMLFileWriter>::adopt(
        new LxXMLFileWriter([&bytes](std::string_view piece) { bytes.append(piece); }));
    writer->continueInside("sst");
    // Only the end of sst comes out, because continueInside wrote nothing for its start.
    writer->endDocument();
    return bytes;
}

std::string LxExcelSharedStrings::emptyPartBytes()
{
    std::string bytes;
    {
        LxPartFile part([&bytes](std::string_view piece) { bytes.append(piece); });
        startPart(part.writer());
        static_cast<void>(part.finish());
    }
    return bytes;
}

void LxExcelSharedStrings::setCurrentEntries(LxArray* entries)
{
    currentEntries_ = LxRef<LxArray>::retain(entries);
}

// Writes the entries set last; a second call without new ones writes them again. When no part is
// open or no entries are set, the counts keep their former values.
void LxExcelSharedStrings::appendPage()
{
    if (!part_ || !currentEntries_) {
        return;
    }
    const LxArray* entries = currentEntries_.get();
    cutOnLastPage_ = 0;
    for (std::int32_t i = 0; i < entries->count(); ++i) {
        if (writeEntry(part_->writer(),
                *static_cast<const LxExcelStringItem*>(entries->objectAtIndex(i)))) {
            ++cutOnLastPage_;
        }
    }
    // Entries that were cut count as well, since they still occupy an index.
    writtenCount_ += entries->count();
}

void LxExcelSharedStrings::appendPage(LxArray* entries)
{
    setCurrentEntries(entries);
    appendPage();
}

// The order matters: finish() still sends its last bytes to the deflater, then the writer goes,
// and only then the deflater it points to. A deflated copy is kept only if the part itself was
// written whole. A second call finds no part and returns an error without writing.
IoStatus LxExcelSharedStrings::end()
{
    if (!part_) {
        return IoError {{}, std::string(partPath_.view())};
    }
    IoStatus written = part_->finish(); // ends sst
    part_.reset();
    if (deflater_ && written) {
        deflated_ = deflater_->finish();
    }
    deflater_.reset();
    return written;
}

// The budget is shared by the item's runs. With runs of 32,000 and 1,000 characters, the second
// keeps 767 and the entry is reported as cut.
bool LxExcelSharedStrings::writeEntry(LxXMLFileWriter& writer, const LxExcelStringItem& item)
{
    writer.startElement("si");
    std::int64_t budget = kMaxCellCharacters;
    bool cut = false;
    const LxArray* runs = item.runs();
    std::int32_t i = 0;
    for (; i < runs->count() && budget > 0; ++i) {
        const auto& run = *static_cast<const Lx_TextInfo*>(runs->objectAtIndex(i));
        const std::string_view text = run.text.view();
        const std::size_t kept = prefixWithin(text, budget);
        cut = cut || kept < text.size();
        writeRun(writer, run, text.substr(0, kept));
    }
    // Once the budget is used up, the remaining runs count as a cut only if one of them has text:
    // exactly 32,767 characters followed by an empty run is not a cut.
    for (; i < runs->count() && !cut; ++i) {
        cut = static_cast<const Lx_TextInfo*>(runs->objectAtIndex(i))->text.length() > 0;
    }
    writer.endElement();
    return cut;
}

void LxExcelSharedStrings::writeRun(
    LxXMLFileWriter& writer, const Lx_TextInfo& run, std::string_view text)
{
    // The run's properties as LxExcelRunTextProperty takes them from the item, read directly.
    writer.startElement("r");
    writer.startElement("rPr");
    writeValueElement(writer, "sz", sizeText(run.displayFontSize));
    // White text would vanish on the sheet's white cells: a run writes it black (the style
    // sheet's fonts keep it white).
    RgbColour colour {
        std::clamp(run.red, 0, 255), std::clamp(run.green, 0, 255), std::clamp(run.blue, 0, 255)};
    // Compared after clamping, so components above 255, such as 300, also count as white.
    if (colour == RgbColour {255, 255, 255}) {
        colour = RgbColour {};
    }
    writer.addEmptyElement(
        "color", "rgb", LxNumberText::argb(colour, LxNumberText::HexCase::lower));
    writeValueElement(writer, "rFont", run.fontName.view());
    writeValueElement(writer, "b", run.bold != 0 ? "1" : "0");
    writeValueElement(writer, "i", run.italic != 0 ? "1" : "0");
    writer.endElement(); // rPr
    writer.startElement("t");
    // Without this attribute, readers may drop spaces at the start and end of a run.
    writer.addAttribute("xml:space", "preserve");
    // Text without such a pattern is passed on without a copy. The escapes are added after the cut
    // to cell length, so they do not use up the budget; a reader decodes them again.
    if (needsLiteralEscapes(text)) {
        writer.addText(escapeLiteralEscapes(text));
    } else {
        writer.addText(text);
    }
    writer.endElement();
    writer.endElement(); // r
}

std::string LxExcelSharedStrings::escapeLiteralEscapes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (escapeAt(text, i)) {
            // The text's own underscore, added next, completes the escape: _x000D_ becomes
            // _x005F_x000D_, which a reader turns back into _x000D_.
            out += "_x005F";
        }
        out += text[i];
    }
    return out;
}

std::size_t LxExcelSharedStrings::prefixWithin(std::string_view text, std::int64_t& budget)
{
    // Invalid UTF-8 has no dependable character boundaries, so bytes are counted instead; a
    // negative budget takes nothing.
    if (!utf8::isValid(text)) {
        const auto taken = static_cast<std::size_t>(
            std::min<std::int64_t>(std::max<std::int64_t>(budget, 0), std::ssize(text)));
        budget -= static_cast<std::int64_t>(taken);
        return taken;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = utf8::sequenceLength(text, i);
        const std::int64_t units = length == 4 ? 2 : 1; // beyond U+FFFF: a surrogate pair
        // A character that does not fit whole ends the prefix. For "a" followed by U+1F600 and a
        // budget of 2, "a" uses 1, the pair needs 2, and the result is 1 byte with 1 unit left
        // over.
        if (units > budget) {
            break;
        }
        budget -= units;
        i += length;
    }
    return i;
}

} // namespace sw
