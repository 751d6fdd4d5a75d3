/*
 * Builds the text runs of one ruled box from the loose text pieces inside it. The pieces are
 * grouped into lines by baseline, then walked in reading order while a current run grows: a piece
 * of the same look is taken into it, another look starts a new run copied from that piece. The
 * source pieces are only read.
 */
#include "layout/RuledCellText.h"

#include "foundation/LxArray.h"
#include "layout/LxExcelGridBuilder.h"
#include "layout/LxExcelNumbering.h"
#include "layout/LxExcelRunTextProperty.h"
#include "layout/LxExcelSortUtilities.h"
#include "layout/Lx_TextInfo.h"
#include "layout/WordGap.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace sw {

namespace {

// Extends run's box over piece and sets its text.
void takeInto(Lx_TextInfo& run, const Lx_TextInfo& piece, std::string_view separator)
{
    // Both far edges are read before x and y move, since the new size is measured from them.
    const double right = std::max(run.right(), piece.right());
    const double bottom = std::max(run.bottom(), piece.bottom());
    run.x = std::min(run.x, piece.x);
    run.y = std::min(run.y, piece.y);
    run.width = right - run.x;
    run.height = bottom - run.y;
    run.bottomY = std::max(run.bottomY, piece.bottomY);
    run.text.appendBytes(separator.data(), static_cast<std::int32_t>(separator.size()));
    run.text.appendString(&piece.text);
}

} // namespace

std::vector<std::vector<Lx_TextInfo*>> RuledCellText::linesOf(std::vector<Lx_TextInfo*> items)
{
    std::stable_sort(items.begin(), items.end(), [](const Lx_TextInfo* a, const Lx_TextInfo* b) {
        return LxExcelSortUtilities::before(a->baselineY, b->baselineY);
    });
    std::vector<std::vector<Lx_TextInfo*>> lines;
    for (Lx_TextInfo* item : items) {
        // Compared with the line's first item, the one that opened it, so a line cannot drift down
        // item by item. Sorting by x has to wait until all lines are formed, because it changes
        // which item is first.
        if (!lines.empty() && LxExcelNumbering::sameLine(*lines.back().front(), *item)) {
            lines.back().push_back(item);
        } else {
            lines.push_back({item});
        }
    }
    for (std::vector<Lx_TextInfo*>& line : lines) {
        std::stable_sort(line.begin(), line.end(),
            [](const Lx_TextInfo* a, const Lx_TextInfo* b) { return a->x < b->x; });
    }
    return lines;
}

LxArray* RuledCellText::boxRuns(const std::vector<Lx_TextInfo*>& items)
{
    auto* runs = new LxArray();
    Lx_TextInfo* run = nullptr;
    const Lx_TextInfo* previous = nullptr;
    for (const std::vector<Lx_TextInfo*>& line : linesOf(items)) {
        bool lineStart = true;
        for (const Lx_TextInfo* piece : line) {
            if (LxExcelGridBuilder::isBlank(piece->text.view())) {
                continue;
            }
            // Holds for the first visible piece of a line once a run exists, so blank lines add no
            // line feed and the first run gets none.
            const bool newLine = lineStart && run != nullptr;
            lineStart = false;
            if (run != nullptr && LxExcelRunTextProperty::sameRunStyle(*run, *piece)) {
                const bool apart = newLine || WordGap::isVisible(*previous, *piece);
                const char* separator = newLine                                          ? "\n"
                    : apart && WordGap::wantsSpace(run->text.view(), piece->text.view()) ? " "
                                                                                         : "";
                takeInto(*run, *piece, separator);
            } else {
                run = piece->copy();
                if (newLine) {
                    // With a change of look at a line start, the line feed goes to the front of
                    // the new run.
                    std::string text = "\n";
                    text += piece->text.view();
                    run->setText(text);
                }
                runs->addObject(run);
                run->release(); // the list holds it
            }
            previous = piece;
        }
    }
    return runs;
}

} // namespace sw
