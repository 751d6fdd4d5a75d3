/*
 * Copies the records a style sheet gained past a mark into plain values, decides where they belong
 * in a workbook that may have grown meanwhile, and files them there. A caller takes a mark with
 * markOf, collects with since, asks placeAfter for a placement, and passes that to append while
 * the workbook still has the lengths placeAfter saw. Fonts, fills, borders and number formats are
 * placed before cell formats, because a cell format refers to them by index or id. A list that
 * cannot be placed makes placeAfter give up on the whole page, and the workbook is not touched.
 * append renumbers the new records and leaves the actual filing to appendAsTheyAre, which can also
 * be used directly when no renumbering is needed.
 */
#include "layout/StyleSheetAppends.h"

#include "foundation/LxArray.h"
#include "foundation/LxString.h"
#include "layout/ExcelFonts.h"
#include "layout/ExcelStyleNumFmt.h"
#include "layout/Excelborders.h"
#include "layout/Excelfills.h"
#include "layout/Excelxf.h"
#include "layout/LxExcelStyle.h"

#include <algorithm>
#include <map>

namespace sw {

namespace {

// The cast is unchecked: the caller must name the class the list really holds and keep index
// within its count.
template <typename Record> const Record& at(const LxArray* list, std::int32_t index)
{
    return *static_cast<const Record*>(list->objectAtIndex(index));
}

// Takes over the reference that came with new: once the list has the record that reference is
// released, so a caller must not use the pointer afterwards.
void addOwned(LxArray* list, LxObject* record)
{
    list->addObject(record);
    record->release();
}

// The strings are copied, so the record outlives the font. The values are given by position and
// must follow the field order of FontRecord.
FontRecord recordOf(const ExcelFonts& font)
{
    return {std::string(font.name()->view()), font.charset, font.family, font.size, font.scheme,
        font.colour(), font.bold, font.italic};
}

FillRecord recordOf(const Excelfills& fill)
{
    return {std::string(fill.patternType()->view()), std::string(fill.foregroundColor()->view()),
        std::string(fill.backgroundColor()->view())};
}

BorderRecord recordOf(const Excelborders& border)
{
    // The edge's enum value is the index into edges, so EdgeCount may not exceed the five slots of
    // BorderRecord. appendAsTheyAre walks the same range to write them back.
    BorderRecord record;
    for (int edge = Excelborders::Left; edge < Excelborders::EdgeCount; ++edge) {
        record.edges[static_cast<std::size_t>(edge)]
            = std::string(border.style(static_cast<Excelborders::Edge>(edge))->view());
    }
    return record;
}

CellFormatRecord recordOf(const Excelxf& xf)
{
    // The order of the flags is a contract: appendAsTheyAre reads them back by number, and the
    // lookup key in placeAfter picks flags 2 and 4 to 7 by number.
    return {xf.numFmtId, xf.fontId, xf.fillId, xf.borderId, xf.xfId,
        {xf.quotePrefix, xf.pivotButton, xf.applyNumberFormat, xf.applyFont, xf.applyFill,
            xf.applyBorder, xf.applyAlignment, xf.applyProtection},
        std::string(xf.alignment.horizontal()->view()),
        std::string(xf.alignment.vertical()->view()), xf.alignment.wrapText};
}

// The id the style sheet gives the number format it files after one of id (see
// LxExcelStyle::registerNumberFormat).
std::int32_t nextNumFmtId(std::int32_t id)
{
    // Id 40 is skipped: after 38 comes 39, after 39 comes 41, after 41 comes 42.
    return id + 1 == 40 ? 41 : id + 1;
}

void truncateList(LxArray* list, std::int32_t count)
{
    // Goes from the back so that a removal does not shift the indexes still to be visited. A list
    // already at or below count is left alone.
    for (std::int32_t i = list->count() - 1; i >= count; --i) {
        list->removeObjectAtIndex(i);
    }
}

} // namespace

// Filled by position, in the field order of SheetMark.
SheetMark StyleSheetAppends::markOf(const LxExcelStyle& style)
{
    return {style.numberFormats()->count(), style.fonts()->count(), style.fills()->count(),
        style.borders()->count(), style.cellStyleFormats()->count(), style.cellFormats()->count(),
        style.cellStyles()->count(), style.differentialFormats()->count(),
        style.tableStyles()->count()};
}

// A list no longer than its mark yields no records. References inside the cell formats stay in
// this style sheet's own numbering.
StyleAppends StyleSheetAppends::since(const LxExcelStyle& style, const SheetMark& mark)
{
    StyleAppends appends;
    for (std::int32_t i = mark.numberFormats; i < style.numberFormats()->count(); ++i) {
        const auto& format = at<ExcelStyleNumFmt>(style.numberFormats(), i);
        appends.numberFormats.push_back(
            {format.numFmtId, std::string(format.formatCode()->view())});
    }
    for (std::int32_t i = mark.fonts; i < style.fonts()->count(); ++i) {
        appends.fonts.push_back(recordOf(at<ExcelFonts>(style.fonts(), i)));
    }
    for (std::int32_t i = mark.fills; i < style.fills()->count(); ++i) {
        appends.fills.push_back(recordOf(at<Excelfills>(style.fills(), i)));
    }
    for (std::int32_t i = mark.borders; i < style.borders()->count(); ++i) {
        appends.borders.push_back(recordOf(at<Excelborders>(style.borders(), i)));
    }
    for (std::int32_t i = mark.cellFormats; i < style.cellFormats()->count(); ++i) {
        appends.cellFormats.push_back(recordOf(at<Excelxf>(style.cellFormats(), i)));
    }
    // For these four lists only growth is noted, not the records, and placeAfter refuses a page
    // with this set.
    appends.uncarried = style.cellStyleFormats()->count() > mark.cellStyleFormats
        || style.cellStyles()->count() > mark.cellStyles
        || style.differentialFormats()->count() > mark.differentialFormats
        || style.tableStyles()->count() > mark.tableStyles;
    return appends;
}

void StyleSheetAppends::truncate(LxExcelStyle& style, const SheetMark& mark)
{
    truncateList(style.numberFormats(), mark.numberFormats);
    truncateList(style.fonts(), mark.fonts);
    truncateList(style.fills(), mark.fills);
    truncateList(style.borders(), mark.borders);
    truncateList(style.cellStyleFormats(), mark.cellStyleFormats);
    truncateList(style.cellFormats(), mark.cellFormats);
    truncateList(style.cellStyles(), mark.cellStyles);
    truncateList(style.differentialFormats(), mark.differentialFormats);
    truncateList(style.tableStyles(), mark.tableStyles);
}

namespace {

// The first of records that key matches, by its index among them; -1 when none does.
template <typename Record, typename Key>
std::int32_t firstMatch(const std::vector<Record>& records, Key key)
{
    // The earliest match matters, not just any: the style sheet's own lookups stop at the first
    // one too.
    const auto found = std::find_if(records.begin(), records.end(), key);
    return found == records.end() ? -1 : static_cast<std::int32_t>(found - records.begin());
}

// Where one list's records go: on the first record filed meanwhile that the lookup's key
// matches when it is equal to the page's, after the workbook's records when none matches;
// false when a differing one matches.
template <typename Record, typename Key>
bool placeList(const std::vector<Record>& mapped, const std::vector<Record>& between,
    std::int32_t betweenStart, std::int32_t next, std::vector<std::int32_t>& places, Key key)
{
    // mapped: the page's records, their references in the workbook's numbering.
    for (const Record& ours : mapped) {
        const std::int32_t match
            = firstMatch(between, [&](const Record& theirs) { return key(ours, theirs); });
        // Only a new record uses up an index. With betweenStart 10, next 12 and three records of
        // which the second equals between[1], the places are 12, 11, 13.
        if (match < 0) {
            places.push_back(next++);
        } else if (between[static_cast<std::size_t>(match)] == ours) {
            places.push_back(betweenStart + match);
        } else {
            // The places found so far stay in the vector, so the caller has to discard the
            // placement.
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<StylePlacement> StyleSheetAppends::placeAfter(
    const LxExcelStyle& workbook, const SheetMark& base, const StyleAppends& page)
{
    // The workbook must be a later state of the copy: the five carried lists may have grown but
    // not shrunk, and the other four must have kept their length.
    const SheetMark now = markOf(workbook);
    if (page.uncarried || now.numberFormats < base.numberFormats || now.fonts < base.fonts
        || now.fills < base.fills || now.borders < base.borders
        || now.cellFormats < base.cellFormats || now.cellStyleFormats != base.cellStyleFormats
        || now.cellStyles != base.cellStyles || now.differentialFormats != base.differentialFormats
        || now.tableStyles != base.tableStyles) {
        return std::nullopt;
    }
    const StyleAppends between = since(workbook, base);
    StylePlacement placement;
    placement.base = base;

    // Number formats: by code. A new one gets the id after the last one filed.
    const LxArray* formats = workbook.numberFormats();
    // Replays the ids the copy would have handed out, starting after the last format below the
    // mark. With no format there to count from, the page's first id is taken as the start.
    std::int32_t localId = base.numberFormats > 0
        ? nextNumFmtId(at<ExcelStyleNumFmt>(formats, base.numberFormats - 1).numFmtId)
        : (page.numberFormats.empty() ? 0 : page.numberFormats.front().id);
    // The id the workbook would hand out next. An empty list now means the copy's was empty too,
    // so both counts start alike.
    std::int32_t globalId = now.numberFormats > 0
        ? nextNumFmtId(at<ExcelStyleNumFmt>(formats, now.numberFormats - 1).numFmtId)
        : localId;
    std::map<std::int32_t, std::int32_t> idOf; // the page's id -> the workbook's
    for (const NumberFormatRecord& format : page.numberFormats) {
        // The ids must run on without gaps as nextNumFmtId gives them; otherwise the renumbering
        // below would rest on a wrong sequence.
        if (format.id != localId) {
            return std::nullopt; // ids filed otherwise than the style sheet files them
        }
        localId = nextNumFmtId(localId);
        // Only the code is compared, as the ids are expected to differ. So a match never makes the
        // page unfit, unlike in the other lists.
        const std::int32_t match = firstMatch(between.numberFormats,
            [&](const NumberFormatRecord& theirs) { return theirs.code == format.code; });
        if (match >= 0) {
            idOf[format.id] = between.numberFormats[static_cast<std::size_t>(match)].id;
        } else {
            // If the copy ended at 38 and another page has since filed 39 with a different code,
            // this page's 39 becomes 41 and its next new one 42.
            idOf[format.id] = globalId;
            globalId = nextNumFmtId(globalId);
        }
        placement.numberFormatIds.push_back(idOf[format.id]);
    }

    const auto equal = [](const auto& a, const auto& b) { return a == b; };
    // Fills are looked up by foreground alone but compared whole: the same foreground with another
    // pattern type or background makes the page unfit.
    if (!placeList(page.fonts, between.fonts, base.fonts, now.fonts, placement.fonts, equal)
        || !placeList(page.fills, between.fills, base.fills, now.fills, placement.fills,
            [](const FillRecord& a, const FillRecord& b) { return a.foreground == b.foreground; })
        || !placeList(
            page.borders, between.borders, base.borders, now.borders, placement.borders, equal)) {
        return std::nullopt;
    }

    // Cell formats, their references placed first.
    const auto placed
        = [](std::int32_t index, std::int32_t start, const std::vector<std::int32_t>& places) {
              // Indexes below start belong to the shared beginning and stay as they are. With
              // start 10 and places 12 and 11, index 11 becomes 11, 10 becomes 12 and 9 stays 9.
              // The subtraction is done in 64 bits so that it cannot overflow.
              const std::int64_t added = std::int64_t {index} - start;
              return added >= 0 && added < static_cast<std::int64_t>(places.size())
                  ? places[static_cast<std::size_t>(added)]
                  : index;
          };
    // Works on a copy in the workbook's numbering, since the records it is compared with are
    // numbered that way; page itself keeps the copy's numbering for append.
    std::vector<CellFormatRecord> mapped = page.cellFormats;
    for (CellFormatRecord& format : mapped) {
        // Number formats are referred to by id, not by index, hence the map. An id the page did
        // not add is not in it and stays.
        if (const auto id = idOf.find(format.numFmtId); id != idOf.end()) {
            format.numFmtId = id->second;
        }
        format.fontId = placed(format.fontId, base.fonts, placement.fonts);
        format.fillId = placed(format.fillId, base.fills, placement.fills);
        format.borderId = placed(format.borderId, base.borders, placement.borders);
    }
    // The flags: quotePrefix, pivotButton, applyNumberFormat, applyFont, applyFill,
    // applyBorder, applyAlignment, applyProtection.
    // A record is found by the lookup that made it and by those that could find it later:
    // whichever of them matches first must find the same record.
    const auto lookupKey = [](const CellFormatRecord& a, const CellFormatRecord& b) {
        const bool wrap = a.wrapText == b.wrapText;
        const bool alignment = a.horizontal == b.horizontal && a.vertical == b.vertical && wrap;
        const bool marked = a.fillId != 0 && b.fillId == a.fillId && b.fontId == a.fontId
            && b.numFmtId == a.numFmtId && b.borderId == a.borderId && alignment;
        // Flags 0, 1 and 3 and xfId are left out. Two bordered formats that differ only in
        // applyFont therefore match here but are not equal, and placeList reports the page as
        // unfit.
        const bool bordered = a.borderId != 0 && b.borderId == a.borderId
            && b.numFmtId == a.numFmtId && b.fontId == a.fontId && b.fillId == a.fillId
            && b.flags[2] == a.flags[2] && b.flags[4] == a.flags[4] && b.flags[5] == a.flags[5]
            && b.flags[6] == a.flags[6] && b.flags[7] == a.flags[7] && alignment;
        // With a number format other than 0, wrapping alone is enough: the same font and format
        // 41, one aligned left and one right, match and so do not fit. With format 0 the same pair
        // does not match, and the page's record is placed as new.
        const bool plain = a.borderId == 0 && b.fontId == a.fontId && b.numFmtId == a.numFmtId
            && b.borderId == 0 && wrap && (alignment || a.numFmtId != 0);
        return marked || bordered || plain;
    };
    if (!placeList(mapped, between.cellFormats, base.cellFormats, now.cellFormats,
            placement.cellFormats, lookupKey)) {
        return std::nullopt;
    }
    return placement;
}

// The style must still have the lengths it had in placeAfter: new records are told from shared
// ones by comparing places with the current counts, and they land on their promised indexes only
// if the lists end where they did then. The placement must come from this same page, as its
// vectors are read by the page's positions.
void StyleSheetAppends::append(
    LxExcelStyle& style, const StyleAppends& page, const StylePlacement& placement)
{
    // A record goes in where the placement puts it after the workbook's.
    const auto isNew = [](const std::vector<std::int32_t>& places, std::size_t i,
                           std::int32_t count) { return places[i] >= count; };
    StyleAppends added;
    // Counted once, before anything is filed; the additions are gathered in added and filed
    // together at the end, so the counts hold throughout.
    const SheetMark now = markOf(style);
    std::map<std::int32_t, std::int32_t> idOf;
    for (std::size_t i = 0; i < page.numberFormats.size(); ++i) {
        idOf[page.numberFormats[i].id] = placement.numberFormatIds[i];
        bool known = false;
        // A placement gives ids for number formats, not indexes, so whether one is already there
        // is found by searching for the id rather than by comparing with a count.
        for (std::int32_t k = 0; k < style.numberFormats()->count() && !known; ++k) {
            known = at<ExcelStyleNumFmt>(style.numberFormats(), k).numFmtId
                == placement.numberFormatIds[i];
        }
        if (!known) {
            added.numberFormats.push_back(
                {placement.numberFormatIds[i], page.numberFormats[i].code});
        }
    }
    // The start passed in is the placement's base, not the present count, because the page's
    // references are in the numbering of the copy it was analysed against.
    const auto placed
        = [](std::int32_t index, std::int32_t start, const std::vector<std::int32_t>& places) {
              const std::int64_t offset = std::int64_t {index} - start;
              return offset >= 0 && offset < static_cast<std::int64_t>(places.size())
                  ? places[static_cast<std::size_t>(offset)]
                  : index;
          };
    for (std::size_t i = 0; i < page.fonts.size(); ++i) {
        if (isNew(placement.fonts, i, now.fonts)) {
            added.fonts.push_back(page.fonts[i]);
        }
    }
    for (std::size_t i = 0; i < page.fills.size(); ++i) {
        if (isNew(placement.fills, i, now.fills)) {
            added.fills.push_back(page.fills[i]);
        }
    }
    for (std::size_t i = 0; i < page.borders.size(); ++i) {
        if (isNew(placement.borders, i, now.borders)) {
            added.borders.push_back(page.borders[i]);
        }
    }
    for (std::size_t i = 0; i < page.cellFormats.size(); ++i) {
        // Placed on an equal record already in the workbook, so there is nothing to file.
        if (!isNew(placement.cellFormats, i, now.cellFormats)) {
            continue;
        }
        // References are rewritten for new and shared targets alike: a new cell format may well
        // use a font that another page filed first.
        CellFormatRecord format = page.cellFormats[i];
        if (const auto id = idOf.find(format.numFmtId); id != idOf.end()) {
            format.numFmtId = id->second;
        }
        format.fontId = placed(format.fontId, placement.base.fonts, placement.fonts);
        format.fillId = placed(format.fillId, placement.base.fills, placement.fills);
        format.borderId = placed(format.borderId, placement.base.borders, placement.borders);
        added.cellFormats.push_back(format);
    }
    appendAsTheyAre(style, added);
}

// Nothing is renumbered or looked up, so the ids and indexes must already suit this style, and its
// lists must end where the records were taken from. Records go in at the ends in the order given;
// uncarried is not consulted.
void StyleSheetAppends::appendAsTheyAre(LxExcelStyle& style, const StyleAppends& page)
{
    for (const NumberFormatRecord& format : page.numberFormats) {
        addOwned(style.numberFormats(), new ExcelStyleNumFmt(format.id, format.code));
    }
    for (const FontRecord& record : page.fonts) {
        auto* font = new ExcelFonts();
        font->setName(record.name);
        font->charset = record.charset;
        font->family = record.family;
        font->size = record.size;
        font->scheme = record.scheme;
        font->colour() = record.colour;
        font->bold = record.bold;
        font->italic = record.italic;
        addOwned(style.fonts(), font);
    }
    for (const FillRecord& record : page.fills) {
        auto* fill = new Excelfills(record.patternType);
        fill->setForegroundColor(record.foreground);
        fill->setBackgroundColor(record.background);
        addOwned(style.fills(), fill);
    }
    for (const BorderRecord& record : page.borders) {
        auto* border = new Excelborders();
        // Every edge is set, including those whose style text is empty, so that recordOf gives
        // back an equal record.
        for (int edge = Excelborders::Left; edge < Excelborders::EdgeCount; ++edge) {
            border->setStyle(static_cast<Excelborders::Edge>(edge),
                record.edges[static_cast<std::size_t>(edge)]);
        }
        addOwned(style.borders(), border);
    }
    for (const CellFormatRecord& record : page.cellFormats) {
        auto* xf = new Excelxf();
        xf->numFmtId = record.numFmtId;
        xf->fontId = record.fontId;
        xf->fillId = record.fillId;
        xf->borderId = record.borderId;
        xf->xfId = record.xfId;
        // Same order as recordOf fills them in; a change in one place has to be made in the other.
        xf->quotePrefix = record.flags[0];
        xf->pivotButton = record.flags[1];
        xf->applyNumberFormat = record.flags[2];
        xf->applyFont = record.flags[3];
        xf->applyFill = record.flags[4];
        xf->applyBorder = record.flags[5];
        xf->applyAlignment = record.flags[6];
        xf->applyProtection = record.flags[7];
        xf->alignment.setHorizontal(record.horizontal);
        xf->alignment.setVertical(record.vertical);
        xf->alignment.wrapText = record.wrapText;
        addOwned(style.cellFormats(), xf);
    }
}

} // namespace sw
