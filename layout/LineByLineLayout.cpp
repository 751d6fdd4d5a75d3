#include "layout/LineByLineLayout.h"

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "foundation/Utf8.h"
#include "layout/LxExcelGridBuilder.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelSortUtilities.h"
#include "layout/Lx_TextInfo.h"
#include "layout/WordGap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sw {

namespace {

using Item = LxRef<Lx_TextInfo>;

Lx_TextInfo* itemAt(const LxArray* items, std::int32_t index)
{
    return static_cast<Lx_TextInfo*>(items->objectAtIndex(index));
}

std::size_t bytesOf(const Lx_TextInfo& item)
{
    return item.text.view().size() + 1; // and the space a cell may put before it
}

double middleOf(const Lx_TextInfo& item)
{
    return item.y + item.height / 2;
}

// The item's text in pieces of at most `most` bytes, cut at the end of a character (a
// text that is not UTF-8 at any byte).
std::vector<Item> piecesOf(Lx_TextInfo* item, std::size_t most)
{
    const std::string text(item->text.view());
    if (text.size() + 1 <= most) {
        return {Item::retain(item)};
    }
    const bool characters = utf8::isValid(text);
    std::vector<Item> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = std::min(text.size(), at + most - 1);
        while (characters && end < text.size() && end > at
            && utf8::isContinuation(static_cast<unsigned char>(text[end]))) {
            --end;
        }
        Item piece = Item::adopt(item->copy());
        piece->setText(std::string_view(text).substr(at, end - at));
        pieces.push_back(std::move(piece));
        at = end;
    }
    return pieces;
}

} // namespace

bool LineByLineLayout::overflowsSheet(const LxArray* items)
{
    if (items == nullptr) {
        return false;
    }
    std::unordered_map<std::uint64_t, std::size_t> cellBytes;
    for (std::int32_t i = 0; i < items->count(); ++i) {
        const Lx_TextInfo& item = *itemAt(items, i);
        if (item.row > LxExcelGridBuilder::kMaxRows
            || item.column > LxExcelGridBuilder::kMaxColumns) {
            return true;
        }
        const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(item.row))
                << 32
            | static_cast<std::uint32_t>(item.column);
        std::size_t& bytes = cellBytes[key];
        bytes += bytesOf(item);
        if (bytes > kMostCellBytes) {
            return true;
        }
    }
    return false;
}

void LineByLineLayout::layOut(LxExcelPage& page)
{
    LxArray* items = page.allRunText();
    if (items == nullptr) {
        return;
    }
    LxExcelSortUtilities::sortInReadingOrder(items);
    std::vector<Item> ordered;
    ordered.reserve(static_cast<std::size_t>(items->count()));
    for (std::int32_t i = 0; i < items->count(); ++i) {
        ordered.push_back(Item::retain(itemAt(items, i)));
    }

    // The lines, each laid left to right.
    std::vector<std::vector<Item>> lines;
    double lineMiddle = 0;
    double lineReach = 0;
    for (Item& item : ordered) {
        const double middle = middleOf(*item);
        if (lines.empty() || !(std::abs(middle - lineMiddle) <= lineReach)) {
            lines.emplace_back();
            lineMiddle = middle;
            lineReach = std::abs(item->height) / 4;
        }
        lines.back().push_back(std::move(item));
    }

    // Cells of column A, row after row, each at most kMostCellBytes.
    while (items->count() > 0) {
        items->removeObjectAtIndex(items->count() - 1);
    }
    std::int64_t cell = 0;
    std::size_t cellBytes = 0;
    bool cellUsed = false;
    const Lx_TextInfo* previous = nullptr; // the last piece placed in the cell
    const auto place = [&](Lx_TextInfo& piece) {
        const std::size_t bytes = bytesOf(piece);
        if (cellUsed && cellBytes + bytes > kMostCellBytes) {
            ++cell;
            cellBytes = 0;
            cellUsed = false;
        }
        // The words of a line stay words: pieces overlap on a crowded page, where the cell
        // would put no space between them.
        if (cellUsed && previous != nullptr
            && WordGap::wantsSpace(previous->text.view(), piece.text.view())) {
            piece.setText(" " + std::string(piece.text.view()));
        }
        previous = &piece;
        piece.row = static_cast<std::int32_t>(cell % LxExcelGridBuilder::kMaxRows) + 1;
        piece.column = static_cast<std::int32_t>(cell / LxExcelGridBuilder::kMaxRows) + 1;
        piece.rowSpan = 0;
        piece.columnSpan = 0;
        cellBytes += bytes;
        cellUsed = true;
        items->addObject(&piece);
    };
    for (std::vector<Item>& line : lines) {
        std::stable_sort(line.begin(), line.end(),
            [](const Item& a, const Item& b) { return LxExcelSortUtilities::before(a->x, b->x); });
        for (Item& item : line) {
            for (Item& piece : piecesOf(item.get(), kMostCellBytes)) {
                place(*piece);
            }
        }
        if (cellUsed) {
            ++cell; // the next line starts a cell of its own
            cellBytes = 0;
            cellUsed = false;
        }
    }
    page.rulings = PageRulings {};
    page.laidOutLineByLine = true;
}

} // namespace sw
