#include "layout/DirectionGroups.h"

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "layout/CellPlacement.h"
#include "layout/LxExcelGridBuilder.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelSortUtilities.h"
#include "layout/LxExcelStringItem.h"
#include "layout/Lx_TextInfo.h"
#include "layout/PageAnalysis.h"

#include <algorithm>
#include <array>
#include <vector>

namespace sw {

namespace {

Lx_TextInfo* itemAt(const LxArray* items, std::int32_t index)
{
    return static_cast<Lx_TextInfo*>(items->objectAtIndex(index));
}

bool inFrame(const Lx_TextInfo& item, const ReadingFrame& frame)
{
    return item.oblique == 0 && item.frame.quarterTurns() == frame.quarterTurns();
}

// The letters of a text: its characters (UTF-8 lead bytes) that are not spaces.
std::int64_t lettersOf(const Lx_TextInfo& item)
{
    std::int64_t letters = 0;
    for (const char c : item.text.view()) {
        const auto byte = static_cast<unsigned char>(c);
        letters += (byte != ' ' && (byte & 0xC0) != 0x80) ? 1 : 0;
    }
    return letters;
}

ReadingFrame::Box boxOf(const Lx_TextInfo& item)
{
    return {item.x, item.y, item.right(), item.bottom()};
}

ReadingFrame::Box unionOf(const ReadingFrame::Box& a, const ReadingFrame::Box& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom)};
}

// A cell of another direction or angle, with the box its runs take on the sheet.
struct OtherCell {
    CellPlacement::Cell cell;
    ReadingFrame::Box room;
};

// The cells of one direction's items, analysed as a page of their own in their frame. The
// runs keep the spaces the cells' reading gave them; the lists that hold them go to keep.
void cellsOfDirection(const LxArray* group, const ReadingFrame& sheet,
    std::vector<OtherCell>& cells, std::vector<LxRef<LxArray>>& keep)
{
    const LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
    page->setUp("", nullptr);
    page->allRunText()->addObjectsFromArray(group);
    PageAnalysis::numberItems(*page);
    LxRef<LxArray> stringItems
        = LxRef<LxArray>::adopt(LxExcelGridBuilder::groupCells(page->allRunText()));
    for (std::int32_t i = 0; i < stringItems->count(); ++i) {
        const auto* stringItem = static_cast<LxExcelStringItem*>(stringItems->objectAtIndex(i));
        const LxArray* runs = stringItem->runs();
        OtherCell other;
        ReadingFrame::Box own = boxOf(*itemAt(runs, 0));
        for (std::int32_t r = 0; r < runs->count(); ++r) {
            Lx_TextInfo* run = itemAt(runs, r);
            own = unionOf(own, boxOf(*run));
            other.cell.runs.push_back(run);
        }
        other.cell.extent = sheet.fromFrame(itemAt(runs, 0)->frame, own);
        other.cell.own = own;
        // On the sheet the text reads as it does in its own frame: it takes that room,
        // around the middle of where it stands.
        const double cx = (other.cell.extent.left + other.cell.extent.right) / 2.0;
        const double cy = (other.cell.extent.top + other.cell.extent.bottom) / 2.0;
        const double halfWidth = (own.right - own.left) / 2.0;
        const double halfHeight = (own.bottom - own.top) / 2.0;
        other.room = {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
        cells.push_back(std::move(other));
    }
    keep.push_back(std::move(stringItems));
}

// A string at another angle: its bounding box is where it stands; on the sheet it takes no
// room but a line of its size at its middle, so that a page-wide watermark does not make a
// page-wide row and column.
OtherCell cellOfOblique(Lx_TextInfo* item, const ReadingFrame& sheet)
{
    OtherCell other;
    other.cell.runs.push_back(item);
    other.cell.extent = sheet.fromFrame(item->frame, boxOf(*item));
    other.cell.own = boxOf(*item);
    const double cx = (other.cell.extent.left + other.cell.extent.right) / 2.0;
    const double cy = (other.cell.extent.top + other.cell.extent.bottom) / 2.0;
    const double half = item->displayFontSize / 2.0;
    other.room = {cx, cy - half, cx, cy + half};
    return other;
}

// Rebuilds items in ascending column order, keeping the order within a column (the runs of
// one cell stay in their order).
void sortByColumn(LxArray* items)
{
    std::vector<LxRef<Lx_TextInfo>> sorted;
    sorted.reserve(static_cast<std::size_t>(items->count()));
    for (std::int32_t i = 0; i < items->count(); ++i) {
        sorted.push_back(LxRef<Lx_TextInfo>::retain(itemAt(items, i)));
    }
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const LxRef<Lx_TextInfo>& a, const LxRef<Lx_TextInfo>& b) {
            return a->column < b->column;
        });
    for (std::int32_t i = items->count() - 1; i >= 0; --i) {
        items->removeObjectAtIndex(i);
    }
    for (const LxRef<Lx_TextInfo>& item : sorted) {
        items->addObject(item.get());
    }
}

} // namespace

bool DirectionGroups::areMixed(const LxArray* items)
{
    if (items == nullptr || items->count() == 0) {
        return false;
    }
    const ReadingFrame& first = itemAt(items, 0)->frame;
    for (std::int32_t i = 0; i < items->count(); ++i) {
        if (!inFrame(*itemAt(items, i), first)) {
            return true;
        }
    }
    return false;
}

ReadingFrame DirectionGroups::mainFrame(const LxArray* items)
{
    if (items == nullptr || items->count() == 0) {
        return {};
    }
    std::array<std::int64_t, 4> letters {};
    std::array<std::int64_t, 4> counts {};
    std::array<const Lx_TextInfo*, 4> firsts {};
    for (std::int32_t i = 0; i < items->count(); ++i) {
        const Lx_TextInfo& item = *itemAt(items, i);
        if (item.oblique != 0) {
            continue;
        }
        const auto turns = static_cast<std::size_t>(item.frame.quarterTurns());
        letters[turns] += lettersOf(item);
        counts[turns] += 1;
        if (firsts[turns] == nullptr) {
            firsts[turns] = &item;
        }
    }
    std::size_t best = 0;
    for (std::size_t turns = 1; turns < 4; ++turns) {
        if (letters[turns] > letters[best]
            || (letters[turns] == letters[best] && counts[turns] > counts[best])) {
            best = turns;
        }
    }
    if (firsts[best] != nullptr) {
        return firsts[best]->frame;
    }
    return itemAt(items, 0)->frame.turnedTo(0);
}

LxArray* DirectionGroups::takeOthers(LxArray* items, const ReadingFrame& frame)
{
    auto* others = new LxArray();
    std::vector<LxRef<Lx_TextInfo>> kept;
    kept.reserve(static_cast<std::size_t>(items->count()));
    for (std::int32_t i = 0; i < items->count(); ++i) {
        Lx_TextInfo* item = itemAt(items, i);
        if (inFrame(*item, frame)) {
            kept.push_back(LxRef<Lx_TextInfo>::retain(item));
        } else {
            others->addObject(item);
        }
    }
    for (std::int32_t i = items->count() - 1; i >= 0; --i) {
        items->removeObjectAtIndex(i);
    }
    for (const LxRef<Lx_TextInfo>& item : kept) {
        items->addObject(item.get());
    }
    return others;
}

std::vector<CellPlacement::Insertion> DirectionGroups::placeOthers(LxArray* items,
    const LxArray* others, const ReadingFrame& frame,
    const std::vector<CellPlacement::Anchor>& anchors)
{
    if (others == nullptr || others->count() == 0) {
        return {};
    }
    std::vector<OtherCell> cells;
    std::vector<LxRef<LxArray>> keep; // holds the runs until items does
    for (int turns = 0; turns < 4; ++turns) {
        const LxRef<LxArray> group = LxRef<LxArray>::adopt(new LxArray());
        for (std::int32_t i = 0; i < others->count(); ++i) {
            Lx_TextInfo* item = itemAt(others, i);
            if (item->oblique == 0 && item->frame.quarterTurns() == turns) {
                group->addObject(item);
            }
        }
        if (group->count() > 0) {
            cellsOfDirection(group.get(), frame, cells, keep);
        }
    }
    for (std::int32_t i = 0; i < others->count(); ++i) {
        Lx_TextInfo* item = itemAt(others, i);
        // A blank string makes no cell, and so takes no place.
        if (item->oblique != 0 && !LxExcelGridBuilder::isBlank(item->text.view())) {
            cells.push_back(cellOfOblique(item, frame));
        }
    }

    std::vector<CellPlacement::Cell> placed;
    placed.reserve(cells.size());
    for (OtherCell& other : cells) {
        // From here on the runs are measured in the sheet's frame.
        for (Lx_TextInfo* run : other.cell.runs) {
            run->x = other.room.left;
            run->y = other.room.top;
            run->width = other.room.right - other.room.left;
            run->height = other.room.bottom - other.room.top;
            run->baselineY = other.room.bottom;
            run->bottomY = other.room.bottom;
            run->placed = 1;
        }
        placed.push_back(other.cell);
    }
    std::vector<CellPlacement::Insertion> made = CellPlacement::place(items, placed, anchors);
    for (const CellPlacement::Cell& cell : placed) {
        for (Lx_TextInfo* run : cell.runs) {
            items->addObject(run);
        }
    }
    sortByColumn(items);
    return made;
}

} // namespace sw
