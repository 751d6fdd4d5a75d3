/*
 * Finds the raised marks beside the numbers of a page and renumbers rows and columns so that each
 * mark found has a cell apart from its number. placeMarks first pairs marks with numbers by
 * position, size and text alone, and only then moves anything. The pairs are applied one after
 * another to the same items, so each sees the shifts made by those before it. Rows left empty are
 * closed last, once no mark moves any more.
 */
#include "layout/FootnoteMarks.h"

#include "foundation/LxArray.h"
#include "foundation/TextTrim.h"
#include "layout/LxExcelLineCompanions.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace sw {

namespace {

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isOrdinalSuffix(std::string_view text)
{
    static constexpr std::array<std::string_view, 4> suffixes = {"st", "nd", "rd", "th"};
    return std::find(suffixes.begin(), suffixes.end(), text) != suffixes.end();
}

// The sort by right edge and the binary search in placeMarks need values that compare; a NaN would
// break their order. The size must be positive because the limits in isMarkOf are shares of it.
bool isUsable(const Lx_TextInfo& item)
{
    return std::isfinite(item.x) && std::isfinite(item.width) && std::isfinite(item.baselineY)
        && item.displayFontSize > 0.0;
}

} // namespace

bool FootnoteMarks::isMarkText(std::string_view text)
{
    text = trimmedSpaces(text);
    std::size_t characters = 0;
    // Counts characters, not bytes: "†‡" is six bytes but counts as 2. A space between characters
    // is refused, and an empty text ends with a count of 0, which is no mark.
    for (std::size_t k = 0; k < text.size(); ++characters) {
        const char c = text[k];
        if ((c >= '0' && c <= '9') || isAsciiLetter(c) || c == '*' || c == '#' || c == ',') {
            ++k;
            continue;
        }
        bool known = false;
        for (const std::string_view sign :
            {"\xE2\x80\xA0", "\xE2\x80\xA1", "\xC2\xA7", "\xC2\xB6"}) { // † ‡ § ¶
            if (text.substr(k, sign.size()) == sign) {
                k += sign.size();
                known = true;
                break;
            }
        }
        if (!known) {
            return false;
        }
    }
    return characters > 0 && characters <= kMarkCharacters;
}

bool FootnoteMarks::isMarkOf(const Lx_TextInfo& number, const Lx_TextInfo& mark)
{
    if (!isUsable(number) || !isUsable(mark)) {
        return false;
    }
    const double size = number.displayFontSize;
    // Baselines grow downwards, so a raised mark gives a positive difference. For a number of size
    // 10 the mark may be at most 8.5 in size, sit 1.5 to 10 higher, and start from 3 before to 3
    // after the right edge.
    const double raised = number.baselineY - mark.baselineY;
    const double gap = mark.x - number.right();
    if (!(mark.displayFontSize <= kSmallerShare * size) || !(raised >= kRaisedEms * size)
        || !(raised <= size) || !(std::fabs(gap) <= kReachEms * size)) {
        return false;
    }
    const std::string_view markText = trimmedSpaces(mark.text.view());
    const std::string_view numberText = trimmedSpaces(number.text.view());
    if (!isMarkText(markText) || !LxExcelLineCompanions::isNumberLike(numberText)) {
        return false;
    }
    const bool afterDigit
        = !numberText.empty() && numberText.back() >= '0' && numberText.back() <= '9';
    return !(afterDigit && isOrdinalSuffix(markText));
}

void FootnoteMarks::placeMarks(const LxArray* items)
{
    const std::int32_t n = items != nullptr ? items->count() : 0;
    std::vector<Lx_TextInfo*> all;
    std::vector<Lx_TextInfo*> byRight;
    for (std::int32_t i = 0; i < n; ++i) {
        auto* item = static_cast<Lx_TextInfo*>(items->objectAtIndex(i));
        all.push_back(item);
        // Items with unusable positions stay in all, since they still occupy cells and must shift
        // with the rest.
        if (isUsable(*item)) {
            byRight.push_back(item);
        }
    }
    std::sort(byRight.begin(), byRight.end(),
        [](const Lx_TextInfo* a, const Lx_TextInfo* b) { return a->right() < b->right(); });
    // The number of each mark, looked for among the right edges within reach of numbers up to
    // five times the mark's size.
    std::vector<std::pair<Lx_TextInfo*, Lx_TextInfo*>> marks;
    for (Lx_TextInfo* mark : all) {
        if (!isUsable(*mark) || !isMarkText(mark->text.view())) {
            continue;
        }
        // The number's size is unknown until it is found, so the window is set from the mark: size
        // 6 gives 0.3 * 5 * 6 = 9 to either side. isMarkOf then applies the number's own, narrower
        // or equal, reach.
        const double reach = kReachEms * 5.0 * mark->displayFontSize;
        auto it = std::lower_bound(byRight.begin(), byRight.end(), mark->x - reach,
            [](const Lx_TextInfo* item, double edge) { return item->right() < edge; });
        for (; it != byRight.end() && (*it)->right() <= mark->x + reach; ++it) {
            if (*it != mark && isMarkOf(**it, *mark)) {
                marks.emplace_back(*it, mark);
                break;
            }
        }
    }
    std::vector<std::int32_t> leftRows; // rows a mark left
    for (const auto& pair : marks) {
        // Named copies, not structured bindings: clang 14 cannot capture those in a lambda.
        Lx_TextInfo* const number = pair.first;
        Lx_TextInfo* const mark = pair.second;
        if (mark->row != number->row) {
            leftRows.push_back(mark->row);
        }
        mark->row = number->row;
        const auto taken = [&](std::int32_t column) {
            return std::any_of(all.begin(), all.end(), [&](const Lx_TextInfo* other) {
                return other != mark && other->row == number->row && other->column == column;
            });
        };
        // A mark already right of its number in a free column stays there, even if columns lie
        // between them.
        if (mark->column > number->column && !taken(mark->column)) {
            continue;
        }
        if (taken(number->column + 1)) {
            // A column of its own after the number's.
            for (Lx_TextInfo* other : all) {
                // The shift covers all rows, so the columns stay aligned: with the number in
                // column 2 and column 3 taken, columns 3 and 4 become 4 and 5, and the mark gets
                // 3.
                if (other->column > number->column) {
                    ++other->column;
                }
            }
        }
        mark->column = number->column + 1;
    }
    // A row that held only marks is no row of the page: the rows below close up.
    std::sort(leftRows.begin(), leftRows.end(), std::greater<>());
    // Rows are closed from the bottom up, so that the smaller row numbers still to come stay
    // valid: closing 4 before 7 would turn 7 into 6. A row listed twice could close a second,
    // unrelated gap.
    leftRows.erase(std::unique(leftRows.begin(), leftRows.end()), leftRows.end());
    for (const std::int32_t row : leftRows) {
        if (std::none_of(all.begin(), all.end(),
                [row](const Lx_TextInfo* item) { return item->row == row; })) {
            for (Lx_TextInfo* item : all) {
                if (item->row > row) {
                    --item->row;
                }
            }
        }
    }
}

} // namespace sw
