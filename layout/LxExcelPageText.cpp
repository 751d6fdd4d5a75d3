/*
 * Turns a page's text items into tab-separated lines. buildPageText has the items grouped into
 * numbered cells, linesOf lays the cells out by row and column, and csvField quotes each cell's
 * text where needed. The row and column numbers must be set beforehand, because they alone decide
 * where a text lands.
 */
#include "layout/LxExcelPageText.h"

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "layout/LxExcelGridBuilder.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelStringItem.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <vector>

namespace sw {

std::string LxExcelPageText::csvField(std::string_view text)
{
    // Tabs and carriage returns are quoted like line feeds: unquoted, a tab would move every
    // later cell of the line one column on (some producers draw spaces as U+0009).
    if (text.find_first_of("\n\r\t;,\"") == std::string_view::npos) {
        return std::string(text);
    }
    std::string field = "\"";
    for (const char c : text) {
        // Doubling the inner quotes lets a reader tell them from the closing one: 5" pipe, long
        // becomes "5"" pipe, long".
        if (c == '"') {
            field += '"';
        }
        field += c;
    }
    field += '"';
    return field;
}

LxString* LxExcelPageText::buildPageText(LxExcelPage& page)
{
    auto* text = new LxString();
    text->autorelease();
    if (page.allRunText() == nullptr) {
        return text;
    }
    const LxRef<LxArray> items
        = LxRef<LxArray>::adopt(LxExcelGridBuilder::groupCells(page.allRunText()));
    const std::string lines = linesOf(items.get());
    text->appendBytes(lines.data(), static_cast<std::int32_t>(lines.size()));
    return text;
}

std::string LxExcelPageText::linesOf(const LxArray* stringItems)
{
    // Starting at 0 means an empty list, or one whose rows are all below 1, gives an empty text
    // instead of blank lines.
    std::int32_t lastRow = 0;
    for (std::int32_t i = 0; i < stringItems->count(); ++i) {
        const auto* item = static_cast<const LxExcelStringItem*>(stringItems->objectAtIndex(i));
        lastRow = std::max(lastRow, item->row);
    }
    if (lastRow <= 0) {
        return {};
    }

    // The cells of each row, in the list's order; rows without cells give empty lines.
    std::vector<std::vector<const LxExcelStringItem*>> rows(static_cast<std::size_t>(lastRow));
    for (std::int32_t i = 0; i < stringItems->count(); ++i) {
        const auto* item = static_cast<const LxExcelStringItem*>(stringItems->objectAtIndex(i));
        // Rows count from 1 and the vector from 0, so a row below 1 would index outside it; such
        // items are left out.
        if (item->row >= 1) {
            rows[static_cast<std::size_t>(item->row - 1)].push_back(item);
        }
    }

    std::string lines;
    for (const auto& cells : rows) {
        // Tabs are written for the distance from the previous cell, counted from column 1. Cells
        // in columns 2 and 5 get one tab and then three, and no tabs follow the last cell. The
        // list must therefore give each row's cells from left to right.
        std::int32_t previousColumn = 1;
        for (const LxExcelStringItem* cell : cells) {
            std::string cellText;
            const LxArray* runs = cell->runs();
            for (std::int32_t r = 0; r < runs->count(); ++r) {
                cellText += static_cast<const Lx_TextInfo*>(runs->objectAtIndex(r))->text.view();
            }
            if (cell->column > previousColumn) {
                lines.append(static_cast<std::size_t>(cell->column - previousColumn), '\t');
            }
            previousColumn = cell->column;
            lines += csvField(cellText);
        }
        lines += '\n';
    }
    return lines;
}

} // namespace sw
