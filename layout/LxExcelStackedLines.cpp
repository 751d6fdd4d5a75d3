/*
 * Chains text lines that a page draws one under the other and replaces each chain with one item.
 * joinStacks flattens the row bands into parallel vectors, and findStacks returns chains of
 * indices into them, so the vectors must keep the same order and length. findStacks links lines
 * pairwise from the top down through continues, then weighs each whole chain with standsApart and
 * brokenOnPurpose. The neighbour and line questions go to one StackedLineLayout built over the
 * same items. The source items are only read; joined text goes into copies.
 */
#include "layout/LxExcelStackedLines.h"

#include "foundation/TextTrim.h"
#include "layout/LxExcelLineCompanions.h"
#include "layout/LxExcelNumbering.h"
#include "layout/LxExcelTempBand.h"
#include "layout/LxExcelTextMerger.h"
#include "layout/Lx_TextInfo.h"
#include "layout/StackedLineLayout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace sw {

namespace {

bool linedUp(const Lx_TextInfo& a, const Lx_TextInfo& b)
{
    // The last test compares left plus right edge, which is twice the centre, so its limit is
    // doubled too. At font size 10 the reach is 5: boxes 100 to 200 and 120 to 180 miss on both
    // edges by 20, but both sums are 300, so they line up by centre.
    const double reach = LxExcelStackedLines::kAlignEms * a.displayFontSize;
    return std::fabs(a.x - b.x) <= reach || std::fabs(a.right() - b.right()) <= reach
        || std::fabs((a.x + a.right()) - (b.x + b.right())) <= 2.0 * reach;
}

using Layout = StackedLineLayout;

double stepBetween(const Lx_TextInfo& upper, const Lx_TextInfo& lower)
{
    return StackedLineLayout::stepBetween(upper, lower);
}

bool sameLook(const Lx_TextInfo& a, const Lx_TextInfo& b)
{
    return StackedLineLayout::sameLook(a, b);
}

// Whether lower continues upper, the last line of the stack that head begins.
bool continues(const Layout& layout, int head, int upper, int lower)
{
    const Lx_TextInfo& a = layout.item(upper);
    const Lx_TextInfo& b = layout.item(lower);
    const double step = stepBetween(a, b);
    // The leading test is written as a negated <= so that a NaN step also refuses the join. At
    // font size 10 a step of up to 13.5 passes.
    if (layout.singleBelow(upper) != lower || layout.singleAbove(lower) != upper
        || layout.isWord(upper) || layout.isWord(lower) || !sameLook(a, b)
        || !(step <= LxExcelStackedLines::kLeadingEms * a.displayFontSize) || b.y < a.y
        || !linedUp(a, b) || trimmedSpaces(a.text.view()) == trimmedSpaces(b.text.view())
        || (LxExcelLineCompanions::isNumberLike(a.text.view())
            && LxExcelLineCompanions::isNumberLike(b.text.view()))
        || LxExcelStackedLines::startsItem(b.text.view())
        || layout.lineHasValue(layout.lineOf(lower))) {
        return false;
    }
    // Strictly less: a step of 12 is tighter than one of 15 (limit 12.75) but not than one of 14
    // (limit 11.9).
    const auto tighter
        = [step](double other) { return step < LxExcelStackedLines::kWrapShare * other; };
    // A stack with nothing above it is weighed when it is whole (standsApart).
    const double overStep = layout.stepOver(head);
    // The step is measured over the head, not over upper: from the third line on, the step above
    // upper lies inside the stack, and evenly wrapped lines would fail against it.
    if (overStep >= 0.0 && !tighter(overStep)) {
        return false;
    }
    const int under = layout.nearestAlikeBelow(lower);
    // Only a row of values below can refuse the join here. Another line of plain text may be the
    // stack's own next line, which is not yet linked.
    return !(under >= 0 && layout.lineHasValue(layout.lineOf(under))
        && !tighter(stepBetween(b, layout.item(under))));
}

// Whether a stack with nothing above it stands apart from the text under it: at most
// kOpenStackLines lines, each step tighter than the one from its last line to a line like it
// under it (evenly spaced lines are a list, or rows).
bool standsApart(const Layout& layout, const std::vector<int>& stack)
{
    // The limit applies only to stacks with no text above, since findStacks calls this only when
    // stepOver of the head is negative.
    if (stack.size() > LxExcelStackedLines::kOpenStackLines) {
        return false;
    }
    const Lx_TextInfo& last = layout.item(stack.back());
    const int under = layout.nearestAlikeBelow(stack.back());
    if (under < 0) {
        return true;
    }
    const double after = stepBetween(last, layout.item(under));
    for (std::size_t k = 1; k < stack.size(); ++k) {
        const double step = stepBetween(layout.item(stack[k - 1]), layout.item(stack[k]));
        // With steps of 12 and 12, a following step of 15 passes (12 < 12.75), while a following
        // step of 12 fails (limit 10.2) and marks an evenly spaced list.
        if (!(step < LxExcelStackedLines::kWrapShare * after)) {
            return false;
        }
    }
    return true;
}

// Whether some line of the chain begins with a word that would have fitted at the end of
// the line above it within the chain's widest line. A typesetter wraps only a word that does
// not fit: such lines were broken on purpose, as the rows of a table's column are.
bool brokenOnPurpose(const Layout& layout, const std::vector<int>& chain)
{
    double widest = 0.0;
    for (int line : chain) {
        widest = std::max(widest, layout.item(line).width);
    }
    for (std::size_t k = 1; k < chain.size(); ++k) {
        const Lx_TextInfo& upper = layout.item(chain[k - 1]);
        const Lx_TextInfo& lower = layout.item(chain[k]);
        const double word = lower.width * LxExcelStackedLines::firstWordShare(lower.text.view());
        const double spare = (LxExcelStackedLines::kSpaceEms + LxExcelStackedLines::kFitSlackEms)
            * upper.displayFontSize;
        if (upper.width + spare + word <= widest) {
            return true;
        }
    }
    return false;
}

} // namespace

double LxExcelStackedLines::firstWordShare(std::string_view text)
{
    const std::string_view line = trimmedSpaces(text);
    const auto countPoints = [](std::string_view bytes) {
        // Counts the bytes that are not UTF-8 continuation bytes, so a character of several bytes
        // counts once.
        return std::count_if(bytes.begin(), bytes.end(),
            [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    const auto all = countPoints(line);
    // Keeps the division below from dividing by zero.
    if (all == 0) {
        return 1.0;
    }
    // Without a space, find gives npos and substr takes the whole line, so the share is 1. "net
    // income" gives 3 / 10 = 0.3.
    return static_cast<double>(countPoints(line.substr(0, line.find(' '))))
        / static_cast<double>(all);
}

bool LxExcelStackedLines::isBlank(std::string_view text)
{
    // Empty text never enters the loop and so counts as blank.
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == ' ' || text[k] == '\t') {
            continue;
        }
        if (text.substr(k, 2) == "\xC2\xA0") {
            // The no-break space takes two bytes; this steps over the second, which would
            // otherwise be taken for visible text.
            ++k;
            continue;
        }
        return false;
    }
    return true;
}

bool LxExcelStackedLines::startsItem(std::string_view text)
{
    text = trimmedSpaces(text);
    // The last two entries include the space, so "- item" is marked but "-5" stays a number. The
    // others match whatever follows them.
    for (const std::string_view bullet :
        {"\xE2\x80\xA2", "\xE2\x97\x8F", "\xE2\x96\xAA", "\xE2\x97\xA6", "\xE2\x80\x93 ", "- "}) {
        if (text.substr(0, bullet.size()) == bullet) {
            return true;
        }
    }
    // A note's marks: asterisks, a dagger, a double dagger or a section sign, and a space.
    const std::size_t marks = text.find_first_not_of('*');
    // The npos test must come before the indexing: text that is empty or all asterisks has no
    // character at marks.
    if (marks > 0 && marks != std::string_view::npos && text[marks] == ' ') {
        return true;
    }
    for (const std::string_view mark : {"\xE2\x80\xA0 ", "\xE2\x80\xA1 ", "\xC2\xA7 "}) {
        if (text.substr(0, mark.size()) == mark) {
            return true;
        }
    }
    // "1.", "12)", "(3)", "a.", "(b)" and a space.
    std::size_t k = text.substr(0, 1) == "(" ? 1 : 0;
    const std::size_t start = k;
    // At most three digits are read, so in "2024. " the fourth digit stands where the mark should
    // be and the text is no item.
    while (k < text.size() && k - start < 3 && text[k] >= '0' && text[k] <= '9') {
        ++k;
    }
    // A letter counts only when no digit was read, and only one is taken, so "a. x" is marked
    // while "ab. x" is not.
    if (k == start && k < text.size()
        && ((text[k] >= 'a' && text[k] <= 'z') || (text[k] >= 'A' && text[k] <= 'Z'))) {
        ++k;
    }
    // Leaves room for the mark and the space after it, which keeps text[k + 1] in range. A bare
    // "1." therefore is no item.
    if (k == start || k + 1 >= text.size()) {
        return false;
    }
    const char mark = text[k];
    // An opening bracket must be closed by one: "(3) x" passes and "(3. x" does not. "1.5" fails
    // on the space below.
    const bool closes = start == 1 ? mark == ')' : (mark == '.' || mark == ')');
    return closes && text[k + 1] == ' ';
}

std::vector<std::vector<int>> LxExcelStackedLines::findStacks(
    const std::vector<const Lx_TextInfo*>& items, const std::vector<int>& bands)
{
    const Layout layout(items);
    // next links a line to its continuation, and headOf names the first line of its stack. Since
    // continues demands that upper be the single neighbour above lower, two lines cannot link to
    // the same one.
    std::vector<int> next(items.size(), -1);
    std::vector<int> headOf(items.size(), -1);
    // Top down, so that a line's own stack is known when the line under it is looked at.
    for (int index : layout.order()) {
        if (headOf[static_cast<std::size_t>(index)] < 0) {
            headOf[static_cast<std::size_t>(index)] = index;
        }
        const int lower = layout.singleBelow(index);
        if (lower >= 0
            && continues(layout, headOf[static_cast<std::size_t>(index)], index, lower)) {
            next[static_cast<std::size_t>(index)] = lower;
            headOf[static_cast<std::size_t>(lower)] = headOf[static_cast<std::size_t>(index)];
        }
    }
    std::vector<std::vector<int>> stacks;
    for (int index : layout.order()) {
        // Skips lines without a continuation and lines inside a stack, so each chain is walked
        // once, from its head.
        if (next[static_cast<std::size_t>(index)] < 0
            || headOf[static_cast<std::size_t>(index)] != index) {
            continue;
        }
        // Lines of one row band whose boxes lie as close as the downward join takes are its.
        std::vector<int> stack;
        bool downwardJoins = true;
        for (int k = index; k >= 0; k = next[static_cast<std::size_t>(k)]) {
            if (k != index) {
                const Lx_TextInfo& upper = layout.item(stack.back());
                // One pair in another band, or too far apart, is enough to make the whole stack
                // this class's work.
                downwardJoins = downwardJoins
                    && bands[static_cast<std::size_t>(k)] == bands[static_cast<std::size_t>(index)]
                    && std::fabs(layout.item(k).y - upper.bottom())
                        < LxExcelTextMerger::kDownGapPoints;
            }
            stack.push_back(k);
        }
        if (!downwardJoins && (layout.stepOver(index) >= 0.0 || standsApart(layout, stack))
            && !brokenOnPurpose(layout, stack)) {
            stacks.push_back(std::move(stack));
        }
    }
    return stacks;
}

LxArray* LxExcelStackedLines::joinStacks(const LxArray* rowBands, const Parted& parted)
{
    std::vector<const Lx_TextInfo*> items;
    std::vector<int> bands;
    // One slot for each item: its original, the joined item at a stack's first line, or null for a
    // line taken into a stack. This keeps the list order for everything else.
    std::vector<LxObject*> replacement;
    const std::int32_t bandCount = rowBands != nullptr ? rowBands->count() : 0;
    for (std::int32_t b = 0; b < bandCount; ++b) {
        const LxArray* members
            = static_cast<const LxExcelTempBand*>(rowBands->objectAtIndex(b))->items();
        for (std::int32_t i = 0; i < members->count(); ++i) {
            items.push_back(static_cast<const Lx_TextInfo*>(members->objectAtIndex(i)));
            bands.push_back(b);
            replacement.push_back(members->objectAtIndex(i));
        }
    }
    auto* result = new LxArray();
    std::vector<Lx_TextInfo*> made;
    std::vector<std::vector<int>> stacks;
    for (const std::vector<int>& found : findStacks(items, bands)) {
        stacks.push_back({found.front()});
        for (std::size_t k = 1; k < found.size(); ++k) {
            const std::size_t above = static_cast<std::size_t>(found[k - 1]);
            const std::size_t below = static_cast<std::size_t>(found[k]);
            // An empty parted must be tested first, as calling it would throw. For a chain 0, 1, 2
            // with a rule between 1 and 2, this gives {0, 1} and {2}; the single line is dropped
            // below and keeps its own item.
            if (parted && parted(*items[above], *items[below])) {
                stacks.push_back({});
            }
            stacks.back().push_back(found[k]);
        }
    }
    std::erase_if(stacks, [](const std::vector<int>& stack) { return stack.size() < 2; });
    for (const std::vector<int>& stack : stacks) {
        // The joined text and box go into a copy, so the band's own first line stays as it was.
        // The edges are read before the box is changed.
        Lx_TextInfo* joined = items[static_cast<std::size_t>(stack.front())]->copy();
        double left = joined->x;
        double right = joined->right();
        double bottom = joined->bottom();
        for (std::size_t k = 1; k < stack.size(); ++k) {
            const Lx_TextInfo& line = *items[static_cast<std::size_t>(stack[k])];
            joined->text.appendCString("\n");
            joined->text.appendString(&line.text);
            left = std::min(left, line.x);
            right = std::max(right, line.right());
            bottom = std::max(bottom, line.bottom());
            joined->bottomY = line.bottomY;
            replacement[static_cast<std::size_t>(stack[k])] = nullptr;
        }
        joined->x = left;
        joined->width = right - left;
        // The first line's y serves as the top because continues refuses a line whose y is smaller
        // than that of the line above it.
        joined->height = bottom - joined->y;
        replacement[static_cast<std::size_t>(stack.front())] = joined;
        made.push_back(joined);
    }
    for (LxObject* object : replacement) {
        if (object != nullptr) {
            result->addObject(object);
        }
    }
    // The list holds its own reference to each joined item; this gives up the one from copy().
    for (Lx_TextInfo* item : made) {
        item->release();
    }
    return result;
}

} // namespace sw
