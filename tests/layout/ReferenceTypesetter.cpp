/*
 * Numbers the rows, columns and spans of a page's text items by plain repeated scans. The items
 * are cut into nested bands twice, rows first and then columns first, with pieces of lines and of
 * cells joined during the first cutting. Both forests hold the same shared items, so a row written
 * through one is visible through the other. Rows are numbered before columns because the column
 * numbering reads them, and spans grow last, from the final numbers.
 */
#include "ReferenceTypesetter.h"

#include "layout/LxExcelLineCompanions.h"
#include "layout/LxExcelStackedLines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace sw::test {

namespace {

using Ref = std::shared_ptr<RefItem>;
using List = std::vector<Ref>;

// Items whose extents chain together along one axis. A band with children is cut further along the
// other axis; one without is a leaf, and its items are what gets numbered.
struct Band {
    List items;
    std::vector<Band> children;
};

bool readingBefore(const Ref& a, const Ref& b)
{
    return a->y < b->y || (a->y == b->y && a->x < b->x);
}

bool columnBefore(const Ref& a, const Ref& b)
{
    return a->x < b->x || (a->x == b->x && a->y < b->y);
}

// The sort is stable, so items at exactly the same position keep the order they came in.
void sortReading(List& list)
{
    std::stable_sort(list.begin(), list.end(), readingBefore);
}

void sortColumn(List& list)
{
    std::stable_sort(list.begin(), list.end(), columnBefore);
}

// The baseline as TestPage places it (four fifths down the box), kept by the joins.
double baselineOf(const RefItem& item)
{
    return item.baseline;
}

// Matches by pointer, not by content, so equal texts are not confused. Everything in taken must be
// present in copy, since erasing at the end iterator is undefined.
void removeAll(List& copy, const List& taken)
{
    for (const Ref& item : taken) {
        copy.erase(std::find(copy.begin(), copy.end(), item));
    }
}

// Splits a list into bands along y (rows) or x. The list must already be sorted by start on that
// axis, so that one pass per band finds the whole chain. Extents 0-10, 8-15, 14-20 and 20-25 give
// two bands: the edge moves from 10 to 15 to 20, and 20 is not less than 20.
std::vector<Band> cut(const List& sorted, bool rows)
{
    std::vector<Band> bands;
    List copy = sorted;
    while (!copy.empty()) {
        Band band;
        band.items.push_back(copy.front());
        double edge
            = rows ? copy.front()->y + copy.front()->height : copy.front()->x + copy.front()->width;
        for (std::size_t i = 1; i < copy.size(); ++i) {
            const RefItem& item = *copy[i];
            const double start = rows ? item.y : item.x;
            // The comparison is strict, so items that merely touch fall into separate bands, and
            // an item without extent is not joined by another starting at the same place.
            if (start < edge) {
                band.items.push_back(copy[i]);
                edge = std::max(edge, rows ? item.y + item.height : item.x + item.width);
            }
        }
        removeAll(copy, band.items);
        bands.push_back(std::move(band));
    }
    return bands;
}

// Leaves bold out, so a bold and a plain piece of one line still join across; mergeDown tests bold
// separately.
bool sameStyle(const RefItem& a, const RefItem& b)
{
    return a.size == b.size && a.rgb == b.rgb;
}

// Joins the pieces of a line that were drawn end to end. The items must be in column order,
// because each piece is compared with the right edge reached so far. A piece that does not fit
// stays in copy and opens a group of its own later.
void mergeAcross(Band& band)
{
    List copy = band.items;
    List result;
    while (!copy.empty()) {
        const Ref first = copy.front();
        double right = first->x + first->width;
        List group {first};
        // Runs parallel to group: gaps[i] is the distance before group[i], and the first piece has
        // none.
        std::vector<double> gaps {0.0};
        for (std::size_t i = 1; i < copy.size(); ++i) {
            const RefItem& item = *copy[i];
            if (std::fabs(first->y - item.y) < 1 && std::fabs(item.x - right) < 1
                && sameStyle(item, *first)) {
                group.push_back(copy[i]);
                gaps.push_back(item.x - right);
                right = std::max(right, item.x + item.width);
            }
        }
        removeAll(copy, group);
        if (group.size() == 1) {
            result.push_back(first);
            continue;
        }
        // The copy takes position, height, baseline and style from the first piece, and the pieces
        // themselves stay unchanged.
        auto merged = std::make_shared<RefItem>(*first);
        for (std::size_t i = 1; i < group.size(); ++i) {
            // Gaps in a group are under one point, so the limit can only be passed at sizes below
            // about 6.7. At size 5 it is 0.75, and a gap of 0.8 gives a space.
            const std::string& next = group[i]->text;
            // A gap of more than 0.15 font sizes between two words keeps a space.
            if (gaps[i] > 0.15 * first->size && !merged->text.empty() && !next.empty()
                && merged->text.back() != ' ' && next.front() != ' ') {
                merged->text += ' ';
            }
            merged->text += next;
            // Widths are added without the gaps: pieces of 30 and 20 that lie half a point apart
            // give 50.
            merged->width = merged->width + group[i]->width;
        }
        result.push_back(merged);
    }
    band.items = result;
}

// The numbers standing beside a line on its baseline (as TestPage places it), outside its
// column band.
List numbersBeside(const RefItem& line, const List& band, const List& rowBand)
{
    List found;
    const double baseline = baselineOf(line);
    for (const Ref& other : rowBand) {
        // Membership goes by pointer, which leaves out the line itself and everything in its own
        // column.
        const bool inBand = std::find(band.begin(), band.end(), other) != band.end();
        if (!inBand && LxExcelLineCompanions::isNumberLike(other->text)
            && std::fabs(baselineOf(*other) - baseline) < 1.0) {
            found.push_back(other);
        }
    }
    return found;
}

// Horizontal overlap only, with strict ends: items that just touch do not reach over each other.
bool reachesOver(const RefItem& a, const RefItem& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width;
}

// Whether an item of band on line's line (baselines less than a point apart), other than
// line, reaches over other.
bool othersReachOver(const List& band, const RefItem& line, const RefItem& other)
{
    for (const Ref& item : band) {
        if (item.get() != &line && std::fabs(baselineOf(*item) - baselineOf(line)) < 1.0
            && reachesOver(*item, other)) {
            return true;
        }
    }
    return false;
}

// Joins the lines of one column band that follow closely under each other into one item, with line
// breaks between them. Lines are tried from the top against the lowest bottom reached so far, and
// a refused line opens its own group later. rowBand must still hold the lines of the whole row
// band as they were before any downward join, or the numbers beside a line would not be found.
void mergeDown(Band& band, const List& rowBand)
{
    List copy = band.items;
    List result;
    while (!copy.empty()) {
        const Ref first = copy.front();
        double bottom = first->y + first->height;
        List group {first};
        List groupNumbers = numbersBeside(*first, band.items, rowBand);
        for (std::size_t i = 1; i < copy.size(); ++i) {
            const RefItem& item = *copy[i];
            // A line of the same style and weight must start more than a point left of the first
            // line's right edge, and its top must lie less than 2 points from the group's bottom,
            // above or below.
            if (!(first->x + first->width - item.x > 1 && std::fabs(item.y - bottom) < 2
                    && sameStyle(item, *first) && item.bold == first->bold)
                || LxExcelStackedLines::startsItem(item.text)) {
                continue;
            }
            const RefItem& last = *group.back();
            // Neither line may run under a neighbour of the other on its own line.
            if (othersReachOver(band.items, last, item)
                || othersReachOver(band.items, item, last)) {
                continue;
            }
            // A new table row: two numbers one under the other, or, on a line whose baseline
            // lies a point or more below the last one's, a number under a number beside a
            // line of the group.
            if (LxExcelLineCompanions::isNumberLike(last.text)
                && LxExcelLineCompanions::isNumberLike(item.text)) {
                continue;
            }
            // An item less than a point lower is on the same line and has the same numbers beside
            // it. Comparing those with themselves would always report an overlap, so they are left
            // out.
            const bool lowerLine = baselineOf(item) - baselineOf(last) >= 1.0;
            const List lineNumbers = lowerLine ? numbersBeside(item, band.items, rowBand) : List {};
            // A label with 100 beside it at x 60 to 80 and a label below with 25 at x 65 to 80
            // stay two rows, because the two numbers overlap.
            bool underValue = false;
            for (const Ref& above : groupNumbers) {
                for (const Ref& below : lineNumbers) {
                    underValue = underValue
                        || (below->x < above->x + above->width
                            && above->x < below->x + below->width);
                }
            }
            if (underValue) {
                continue;
            }
            group.push_back(copy[i]);
            bottom = std::max(bottom, item.y + item.height);
            // The numbers of all joined lines are kept, so a value beside an earlier line still
            // counts when the last line has none.
            groupNumbers.insert(groupNumbers.end(), lineNumbers.begin(), lineNumbers.end());
        }
        removeAll(copy, group);
        if (group.size() == 1) {
            result.push_back(first);
            continue;
        }
        // Only the text and the width change; top, left edge, height and baseline remain those of
        // the first line.
        auto merged = std::make_shared<RefItem>(*first);
        for (std::size_t i = 1; i < group.size(); ++i) {
            merged->text += "\n" + group[i]->text;
            merged->width = std::max(merged->width, group[i]->width);
        }
        result.push_back(merged);
    }
    band.items = result;
}

// The lines of one cell drawn in row bands of their own, rendered from the rules of
// LxExcelStackedLines one by one, every neighbour found by scanning all items.
namespace stacks {

bool blank(const std::string& text)
{
    return LxExcelStackedLines::isBlank(text);
}

// Strips spaces only, so tabs and line breaks stay. A text of spaces alone becomes empty.
std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Stricter than sameStyle, since the weight must match too.
bool sameLook(const RefItem& a, const RefItem& b)
{
    return a.size == b.size && a.rgb == b.rgb && a.bold == b.bold;
}

// Baselines on one line: no farther apart than a point or half the larger size.
bool onLine(const RefItem& upper, const RefItem& lower)
{
    // Sizes 10 and 12 give a reach of 6, so baselines 6 points apart are still one line. The
    // difference is signed, which is why the upper item must come first.
    const double reach = std::max(1.0, 0.5 * std::max(upper.size, lower.size));
    return !(baselineOf(lower) - baselineOf(upper) > reach);
}

// What the stacking rules look up. line, above and below run parallel to items, whereas
// lineHasValue is indexed by line number.
struct Page {
    List items; // usable items by baseline, then x
    std::vector<int> line;
    std::vector<List> above;
    std::vector<List> below;
    std::vector<bool> lineHasValue;

    // Searches by pointer and gives items.size() for an item that is not there, so callers must
    // pass an item of this page before indexing with the result.
    int indexOf(const Ref& item) const
    {
        return static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
    }
};

// The items of the nearest line above (direction -1) or below (+1) that reach over items[i],
// within eight of its font sizes.
List neighbours(const Page& page, std::size_t i, int direction)
{
    int best = -1;
    // Finds the line first and gathers its items in a second pass. Multiplying by direction makes
    // offsets on the wanted side positive, so one test serves both ways. A nearer line with
    // nothing over items[i] is passed over.
    for (std::size_t j = 0; j < page.items.size(); ++j) {
        const int offset = (page.line[j] - page.line[i]) * direction;
        if (offset > 0 && reachesOver(*page.items[i], *page.items[j])
            && std::fabs(baselineOf(*page.items[j]) - baselineOf(*page.items[i]))
                <= 8.0 * page.items[i]->size
            && (best < 0 || (page.line[j] - best) * direction < 0)) {
            best = page.line[j];
        }
    }
    // When no line qualified, best is still -1, which no line number equals, so the list stays
    // empty.
    List found;
    for (std::size_t j = 0; j < page.items.size(); ++j) {
        if (page.line[j] == best && reachesOver(*page.items[i], *page.items[j])
            && std::fabs(baselineOf(*page.items[j]) - baselineOf(*page.items[i]))
                <= 8.0 * page.items[i]->size) {
            found.push_back(page.items[j]);
        }
    }
    return found;
}

// Whether the item is one of a run of three or more items along its line, in order of x,
// each starting less than 0.65 of its size right of the farthest right edge before it in the
// run.
bool isWord(const Page& page, int index)
{
    List line;
    for (std::size_t j = 0; j < page.items.size(); ++j) {
        if (page.line[j] == page.line[static_cast<std::size_t>(index)]) {
            line.push_back(page.items[j]);
        }
    }
    // page.items is ordered by baseline first, so items of one line with slightly different
    // baselines need not be in order of x yet.
    std::stable_sort(
        line.begin(), line.end(), [](const Ref& a, const Ref& b) { return a->x < b->x; });
    List run;
    double reach = 0.0;
    // Goes one step past the last item so that the run still open at the end of the line is tested
    // as well.
    for (std::size_t k = 0; k <= line.size(); ++k) {
        // At size 10 an item starting 6 points after the reach belongs to the run and one starting
        // 7 points after it opens a new one. Overlapping items give a negative distance and also
        // belong.
        if (k < line.size() && !run.empty() && line[k]->x - reach < 0.65 * line[k]->size) {
            run.push_back(line[k]);
            reach = std::max(reach, line[k]->x + line[k]->width);
            continue;
        }
        if (run.size() >= 3
            && std::find(run.begin(), run.end(), page.items[static_cast<std::size_t>(index)])
                != run.end()) {
            return true;
        }
        if (k < line.size()) {
            run = {line[k]};
            reach = line[k]->x + line[k]->width;
        }
    }
    return false;
}

// The step from the nearest text above head, or -1 when there is none.
double stepOver(const Page& page, const Ref& head)
{
    double step = -1.0;
    // The items above share a line but not necessarily a baseline, so the smallest step is taken.
    for (const Ref& over : page.above[page.indexOf(head)]) {
        const double candidate = baselineOf(*head) - baselineOf(*over);
        step = step < 0.0 ? candidate : std::min(step, candidate);
    }
    return step;
}

// The nearest item under line drawn like it, or none.
Ref nearestAlike(const Page& page, const Ref& line)
{
    Ref under;
    // Items of another size, colour or weight are skipped, so the result can be null although
    // something lies below.
    for (const Ref& candidate : page.below[page.indexOf(line)]) {
        if (sameLook(*candidate, *line)
            && (!under || baselineOf(*candidate) < baselineOf(*under))) {
            under = candidate;
        }
    }
    return under;
}

// Decides whether lower is the next line of the stack that begins with head and so far ends with
// upper. The two must be each other's only neighbour, look alike, line up and lie close, and lower
// must not look like the start of an item or a table row. The step between them must then be
// clearly tighter than the steps around the stack.
bool continues(const Page& page, const Ref& head, const Ref& upper, const Ref& lower)
{
    const RefItem& a = *upper;
    const RefItem& b = *lower;
    const double step = baselineOf(b) - baselineOf(a);
    const double reach = 0.5 * a.size;
    // Left edges, right edges or centres may agree, each within half a font size. The centre test
    // compares doubled centres, so its limit is doubled too.
    const bool linedUp = std::fabs(a.x - b.x) <= reach
        || std::fabs(a.x + a.width - (b.x + b.width)) <= reach
        || std::fabs((2 * a.x + a.width) - (2 * b.x + b.width)) <= 2.0 * reach;
    const int upperIndex = page.indexOf(upper);
    const int lowerIndex = page.indexOf(lower);
    // The lists are compared by pointer: each must hold exactly one item, and that item must be
    // the other line. This keeps a line from joining two stacks.
    if (page.below[upperIndex] != List {lower} || page.above[lowerIndex] != List {upper}
        || isWord(page, upperIndex) || isWord(page, lowerIndex) || !sameLook(a, b)
        || !(step <= 1.35 * a.size) || b.y < a.y || !linedUp || trim(a.text) == trim(b.text)
        || (LxExcelLineCompanions::isNumberLike(a.text)
            && LxExcelLineCompanions::isNumberLike(b.text))
        || LxExcelStackedLines::startsItem(b.text) || page.lineHasValue[page.line[lowerIndex]]) {
        return false;
    }
    const double overStep = stepOver(page, head);
    if (overStep >= 0.0 && !(step < 0.85 * overStep)) {
        return false;
    }
    // A line like it further down counts against the join only when that line holds a value; the
    // step to it must then be wider in the same proportion.
    const Ref under = nearestAlike(page, lower);
    return !(under && page.lineHasValue[page.line[page.indexOf(under)]]
        && !(step < 0.85 * (baselineOf(*under) - baselineOf(b))));
}

// A stack with nothing above it: three lines at most, each step tighter than the one from
// its last line to a line like it under it.
bool standsApart(const Page& page, const List& stack)
{
    if (stack.size() > 3) {
        return false;
    }
    // Without a similar line under the stack the loop does not run, and the limit of three lines
    // is the only test.
    const Ref under = nearestAlike(page, stack.back());
    for (std::size_t k = 1; k < stack.size() && under; ++k) {
        if (!(baselineOf(*stack[k]) - baselineOf(*stack[k - 1])
                < 0.85 * (baselineOf(*under) - baselineOf(*stack.back())))) {
            return false;
        }
    }
    return true;
}

// Joins the stacks among items (all row bands' items, band by band, bandOf giving each
// one's band); whether any were.
bool join(List& items, const std::map<const RefItem*, int>& bandOf)
{
    Page page;
    // Blank texts and items without a font size take no part as lines or neighbours, but they stay
    // in items and come out unchanged.
    for (const Ref& item : items) {
        if (!blank(item->text) && item->size > 0) {
            page.items.push_back(item);
        }
    }
    std::stable_sort(page.items.begin(), page.items.end(), [](const Ref& a, const Ref& b) {
        return baselineOf(*a) < baselineOf(*b) || (baselineOf(*a) == baselineOf(*b) && a->x < b->x);
    });
    int lines = 0;
    Ref first;
    // Each item is measured from the first of its line, not from the one before, so small steps
    // cannot chain. At size 10, baselines 0, 4 and 8 give two lines, since 8 is more than 5 from
    // 0.
    for (const Ref& item : page.items) {
        if (!first || !onLine(*first, *item)) {
            ++lines;
            first = item;
        }
        page.line.push_back(lines - 1);
    }
    // The search reads the line number of every item, so it can start only after all lines are
    // numbered.
    for (std::size_t i = 0; i < page.items.size(); ++i) {
        page.above.push_back(neighbours(page, i, -1));
        page.below.push_back(neighbours(page, i, +1));
    }
    // A line has a value when one of its items is a number with a number as neighbour above or
    // below, or a text of at most four bytes repeated there, such as pcs over pcs. The continues
    // test does not append such a line to a stack.
    page.lineHasValue.assign(static_cast<std::size_t>(lines), false);
    for (std::size_t i = 0; i < page.items.size(); ++i) {
        const std::string text = trim(page.items[i]->text);
        for (const List* side : {&page.above[i], &page.below[i]}) {
            for (const Ref& other : *side) {
                if ((LxExcelLineCompanions::isNumberLike(text)
                        && LxExcelLineCompanions::isNumberLike(trim(other->text)))
                    || (text.size() <= 4 && text == trim(other->text))) {
                    page.lineHasValue[static_cast<std::size_t>(page.line[i])] = true;
                }
            }
        }
    }
    // Top down: each line looks at the one line under it.
    std::vector<List> found;
    // Maps each appended line to the first line of its stack. A line without an entry is its own
    // head.
    std::map<const RefItem*, Ref> headOf;
    for (std::size_t i = 0; i < page.items.size(); ++i) {
        const Ref& item = page.items[i];
        const Ref head = headOf.count(item.get()) ? headOf[item.get()] : item;
        if (page.below[i].size() == 1 && continues(page, head, item, page.below[i].front())) {
            headOf[page.below[i].front().get()] = head;
            if (head == item) {
                found.push_back({item});
            }
            // The head identifies the stack, so a third line is added to the list its first line
            // opened instead of starting another.
            for (List& stack : found) {
                if (stack.front() == head) {
                    stack.push_back(page.below[i].front());
                }
            }
        }
    }
    // A stack whose next line's first word would have fitted on the line above, within the
    // widest line, with 1.25 font sizes to spare, was broken on purpose: rows.
    std::erase_if(found, [](const List& stack) {
        double widest = 0.0;
        for (const Ref& line : stack) {
            widest = std::max(widest, line->width);
        }
        for (std::size_t k = 1; k < stack.size(); ++k) {
            const double word
                = stack[k]->width * LxExcelStackedLines::firstWordShare(stack[k]->text);
            if (stack[k - 1]->width + 1.25 * stack[k - 1]->size + word <= widest) {
                return true;
            }
        }
        return false;
    });
    // A stack with nothing above it must stand apart from what is under it.
    std::erase_if(found, [&page](const List& stack) {
        return stepOver(page, stack.front()) < 0.0 && !standsApart(page, stack);
    });
    // Stacks of one row band's lines less than 2 points apart are the downward join's.
    std::erase_if(found, [&bandOf](const List& stack) {
        // One line from another band, or one gap of 2 points or more, is enough to keep the stack
        // here. Every line must have an entry in bandOf, as at() throws otherwise.
        for (std::size_t k = 1; k < stack.size(); ++k) {
            if (bandOf.at(stack[k].get()) != bandOf.at(stack.front().get())
                || !(std::fabs(stack[k]->y - (stack[k - 1]->y + stack[k - 1]->height)) < 2.0)) {
                return false;
            }
        }
        return true;
    });
    for (const List& stack : found) {
        auto joined = std::make_shared<RefItem>(*stack.front());
        // Unlike in mergeDown, the joined box covers every line, so the caller can cut row bands
        // from its full height.
        double left = joined->x;
        double right = joined->x + joined->width;
        double bottom = joined->y + joined->height;
        for (std::size_t k = 1; k < stack.size(); ++k) {
            joined->text += "\n" + stack[k]->text;
            left = std::min(left, stack[k]->x);
            right = std::max(right, stack[k]->x + stack[k]->width);
            bottom = std::max(bottom, stack[k]->y + stack[k]->height);
            items.erase(std::find(items.begin(), items.end(), stack[k]));
        }
        // The joined item takes the place of the stack's first line, while the others have been
        // erased. It has no entry in bandOf, so that map no longer matches items from here on.
        joined->x = left;
        joined->width = right - left;
        joined->height = bottom - joined->y;
        *std::find(items.begin(), items.end(), stack.front()) = joined;
    }
    return !found.empty();
}

} // namespace stacks

// Collects the items of the leaves only. The items of a band with children may still be the
// separate lines that mergeDown has since joined further down.
void flatten(const Band& band, List& leaves)
{
    if (band.children.empty()) {
        leaves.insert(leaves.end(), band.items.begin(), band.items.end());
        return;
    }
    for (const Band& child : band.children) {
        flatten(child, leaves);
    }
}

// Writes the nesting as text: square brackets around a band with children, round ones around a
// leaf with its items parted by bars. A band with the leaves a and b, c gives [(a)(b|c)].
std::string treeText(const std::vector<Band>& bands)
{
    std::string out;
    for (const Band& band : bands) {
        if (!band.children.empty()) {
            out += "[" + treeText(band.children) + "]";
            continue;
        }
        out += "(";
        for (std::size_t k = 0; k < band.items.size(); ++k) {
            out += (k > 0 ? "|" : "") + band.items[k]->text;
        }
        out += ")";
    }
    return out;
}

// The nested lists of the numbering: a node is either a leaf (items) or a list of nodes.
struct Node {
    // Stays false for a band without items, which the numbering then passes over.
    bool leaf = false;
    List items;
    std::vector<Node> elements;
};

Node nested(const Band& band)
{
    Node node;
    if (band.children.empty()) {
        node.leaf = !band.items.empty();
        node.items = band.items;
        return node;
    }
    for (const Band& child : band.children) {
        node.elements.push_back(nested(child));
    }
    return node;
}

// Wraps the top bands in one list node, so that a single call can number the whole forest.
Node nestedForest(const std::vector<Band>& bands)
{
    Node node;
    for (const Band& band : bands) {
        node.elements.push_back(nested(band));
    }
    return node;
}

void rowsInParallel(const Node& list, int b, int& n);

// Numbers elements lying one below another. b is the first row to use and n the first row after
// all numbered so far, which only grows; each element starts where the one before it ended. Rows
// and columns alternate in the tree, hence the calls back and forth with rowsInParallel.
void rowsInSequence(const Node& list, int b, int& n)
{
    if (list.items.empty() && list.elements.empty()) {
        return;
    }
    if (list.leaf) {
        // Line by line from the top: more than a point below the item above is the next row.
        List lines = list.items;
        sortReading(lines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Compared with the item just before, so tops at 10, 10.8 and 11.6 all stay in one
            // row.
            if (i > 0 && lines[i]->y - lines[i - 1]->y > 1.0) {
                b = b + 1;
            }
            lines[i]->row = b;
        }
        n = std::max(n, b + 1);
        return;
    }
    for (const Node& element : list.elements) {
        rowsInParallel(element, b, n);
        b = n;
    }
}

// Elements side by side all start at row b, and the tallest sets n. From row 1, columns of one and
// three lines end at 2 and 4, so what follows starts at row 4.
void rowsInParallel(const Node& list, int b, int& n)
{
    int best = 0;
    for (const Node& element : list.elements) {
        int local = n;
        rowsInSequence(element, b, local);
        best = std::max(best, local);
    }
    n = std::max(n, best);
}

void columnsInParallel(const Node& list, int b, int& n);

// The same scheme for columns, with elements that follow each other from left to right. The rows
// must already be set, because a leaf reads them to tell whether two overlapping items can share a
// column.
void columnsInSequence(const Node& list, int b, int& n)
{
    if (list.leaf) {
        // Left to right: an item joins the column under way while it starts left of the
        // column's right edge and no item of the column has its row.
        List items = list.items;
        std::stable_sort(items.begin(), items.end(), columnBefore);
        List members;
        double right = 0.0;
        // Starts one short because the first item, finding no members, advances it to b.
        int column = b - 1;
        // Items at x 10 to 40 and 30 to 60 share a column when their rows differ, but get two
        // columns when they are in the same row.
        for (const Ref& item : items) {
            bool rowTaken = false;
            for (const Ref& member : members) {
                rowTaken = rowTaken || member->row == item->row;
            }
            if (members.empty() || !(item->x < right) || rowTaken) {
                column = column + 1;
                members.clear();
                right = item->x + item->width;
            }
            item->column = column;
            members.push_back(item);
            right = std::max(right, item->x + item->width);
        }
        n = std::max(n, column + 1);
        return;
    }
    for (const Node& element : list.elements) {
        columnsInParallel(element, b, n);
        b = n;
    }
}

// Bands one below another start at the same column, and the one needing the most columns sets n.
void columnsInParallel(const Node& list, int b, int& n)
{
    int best = 0;
    for (const Node& element : list.elements) {
        int local = n;
        columnsInSequence(element, b, local);
        best = std::max(best, local);
    }
    n = std::max(n, best);
}

// Baselines as TestPage places them; one line while no farther apart than a point or half
// the larger font size.
bool sameLine(const RefItem& upper, const RefItem& lower)
{
    // The same limit as in stacks::onLine, again with the upper item first.
    const double reach = std::max(1.0, 0.5 * std::max(upper.size, lower.size));
    return !(baselineOf(lower) - baselineOf(upper) > reach);
}

// A number under a number in one column, a line or more apart.
bool isTableBand(const List& items)
{
    // One such pair is enough. The whole band is then numbered by lineRows, which gives items on
    // one line the same row whatever column they stand in.
    for (const Ref& upper : items) {
        for (const Ref& lower : items) {
            if (LxExcelLineCompanions::isNumberLike(upper->text)
                && LxExcelLineCompanions::isNumberLike(lower->text)
                && upper->x < lower->x + lower->width && lower->x < upper->x + upper->width
                && baselineOf(*lower) > baselineOf(*upper) && !sameLine(*upper, *lower)) {
                return true;
            }
        }
    }
    return false;
}

// Rows line by line from the top, by baseline; returns the row after the last.
int lineRows(List items, int start)
{
    std::stable_sort(items.begin(), items.end(),
        [](const Ref& a, const Ref& b) { return baselineOf(*a) < baselineOf(*b); });
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && !sameLine(*items[i - 1], *items[i])) {
            start = start + 1;
        }
        items[i]->row = start;
    }
    return items.empty() ? start : start + 1;
}

// Gathers items by their row or column number. The groups come in order of their first item's
// position, not sorted by number.
std::vector<List> groups(const List& all, bool byColumn)
{
    List copy = all;
    if (byColumn) {
        sortColumn(copy);
    } else {
        sortReading(copy);
    }
    std::vector<List> out;
    while (!copy.empty()) {
        List group {copy.front()};
        const int key = byColumn ? copy.front()->column : copy.front()->row;
        for (std::size_t i = 1; i < copy.size(); ++i) {
            if ((byColumn ? copy[i]->column : copy[i]->row) == key) {
                group.push_back(copy[i]);
            }
        }
        removeAll(copy, group);
        out.push_back(group);
    }
    return out;
}

// Looks at the cell each item starts in; cells covered by a span do not count.
bool occupied(const List& all, int row, int column)
{
    for (const Ref& item : all) {
        if (item->row == row && item->column == column) {
            return true;
        }
    }
    return false;
}

// Whether every item in the cell right of item is a word of item's line less than a font
// size away from it, and reaches over it by less than that.
bool mayShareCell(const List& all, const RefItem& item)
{
    // An item without height is taken to be as tall as its font size, so it can still overlap
    // others vertically.
    const auto bottom = [](const RefItem& i) { return i.y + (i.height > 0 ? i.height : i.size); };
    for (const Ref& other : all) {
        if (other->row != item.row || other->column != item.column + 1) {
            continue;
        }
        const bool sameLine
            = other->y == item.y || (other->y < bottom(item) && item.y < bottom(*other));
        // Positive when the boxes are apart, negative when they overlap. Beside an item at 10 to
        // 40, one at 45 to 60 gives 5 and one at 30 to 60 gives -10; at size 12 both may share the
        // cell, at size 10 only the first.
        const double gap
            = std::max(other->x - (item.x + item.width), item.x - (other->x + other->width));
        if (!sameLine || !(gap < 1.0 * item.size) || !(gap > -1.0 * item.size)) {
            return false;
        }
    }
    return true;
}

// Moves items that lean into the next column there, pass after pass until nothing moves. The
// groups are built once per pass, so a moved item is weighed in its new column only in the next
// one.
void shiftColumns(const List& all)
{
    bool moved = true;
    while (moved) {
        moved = false;
        const std::vector<List> byColumn = groups(all, true);
        for (std::size_t i = 0; i + 1 < byColumn.size(); ++i) {
            // a becomes the smallest right edge in the column, m the greatest left edge, and c
            // below the next column's left edge.
            double a = byColumn[i].front()->x + byColumn[i].front()->width;
            double m = byColumn[i].front()->x;
            for (const Ref& item : byColumn[i]) {
                a = std::min(a, item->x + item->width);
                m = std::max(m, item->x);
            }
            double c = byColumn[i + 1].front()->x;
            for (const Ref& item : byColumn[i + 1]) {
                c = std::min(c, item->x);
            }
            for (const Ref& item : byColumn[i]) {
                // With items at 10 to 30 and 35 to 75 and the next column at 50, a is 30 and m is
                // 35. The second item starts past a and its middle, 55, lies beyond 50, so it
                // moves if the cell allows it.
                if (item->x >= m && item->x > a && item->x + item->width * 0.5 > c
                    && mayShareCell(all, *item)) {
                    item->column += 1;
                    moved = true;
                }
            }
        }
    }
}

// Neighbouring columns that share no row, hold only text, of which the right one holds two
// items or more, starts lower and starts right of the left one by at most six of their
// largest font size become one, from the left, again and again.
void joinIndentedColumns(const List& all)
{
    // A join renumbers the columns, so the search starts again from the first one with a new last
    // column.
    for (bool joined = true; joined;) {
        joined = false;
        std::int32_t last = 0;
        for (const Ref& item : all) {
            last = std::max(last, item->column);
        }
        for (std::int32_t c = 1; c < last && !joined; ++c) {
            List left;
            List right;
            for (const Ref& item : all) {
                if (item->column == c) {
                    left.push_back(item);
                } else if (item->column == c + 1) {
                    right.push_back(item);
                }
            }
            // A number no item uses is not a neighbour, so columns on either side of such a gap
            // are not joined.
            if (left.empty() || right.empty()) {
                continue;
            }
            bool fits = true;
            double leftEdge = left.front()->x;
            double rightEdge = right.front()->x;
            double size = 0.0;
            for (const Ref& a : left) {
                leftEdge = std::min(leftEdge, a->x);
                size = std::max(size, a->size);
                fits = fits && !LxExcelLineCompanions::isNumberLike(a->text);
                for (const Ref& b : right) {
                    fits = fits && a->row != b->row;
                }
            }
            for (const Ref& b : right) {
                rightEdge = std::min(rightEdge, b->x);
                size = std::max(size, b->size);
                fits = fits && !LxExcelLineCompanions::isNumberLike(b->text);
            }
            const double indent = rightEdge - leftEdge;
            std::int32_t leftTop = left.front()->row;
            std::int32_t rightTop = right.front()->row;
            for (const Ref& a : left) {
                leftTop = std::min(leftTop, a->row);
            }
            for (const Ref& b : right) {
                rightTop = std::min(rightTop, b->row);
            }
            if (fits && indent > 0.0 && indent <= 6.0 * size && right.size() >= 2
                && leftTop < rightTop) {
                // Lowering every column after c by one both merges c + 1 into c and closes the gap
                // it leaves.
                for (const Ref& item : all) {
                    if (item->column > c) {
                        item->column -= 1;
                    }
                }
                joined = true;
            }
        }
    }
}

// Widens each item over the following rows and columns that its box reaches into, as long as the
// cells are free. Columns are tested in the item's own row only, and rows in its own column only.
void growSpans(const List& all)
{
    std::vector<double> rowTops;
    for (const List& group : groups(all, false)) {
        double top = group.front()->y;
        for (const Ref& item : group) {
            top = std::min(top, item->y);
        }
        rowTops.push_back(top);
    }
    std::vector<double> columnLefts;
    for (const List& group : groups(all, true)) {
        double left = group.front()->x;
        for (const Ref& item : group) {
            left = std::min(left, item->x);
        }
        columnLefts.push_back(left);
    }
    const List copy = all;
    for (const Ref& item : copy) {
        const double bottom = item->y + item->height;
        // rowTops[j] is taken as the top of row j + 1, so starting at item->row begins with the
        // next row. With tops 20, 40 and 60, an item in row 1 reaching down to 55 grows by one row
        // and stops at 60.
        for (std::size_t j = static_cast<std::size_t>(item->row); j < rowTops.size(); ++j) {
            // The edge is rounded to float while bottom stays double, which can decide a near tie
            // differently from a comparison of two doubles.
            const float top = static_cast<float>(rowTops[j]);
            if (!(top < bottom)) {
                break;
            }
            // rowSpan counts the rows beyond the item's own. An occupied cell ends the growth,
            // because the unchanged span makes later rounds test that same cell again.
            if (!occupied(all, item->row + item->rowSpan + 1, item->column)) {
                item->rowSpan += 1;
            }
        }
        const double right = item->x + item->width;
        for (std::size_t j = static_cast<std::size_t>(item->column); j < columnLefts.size(); ++j) {
            const float left = static_cast<float>(columnLefts[j]);
            if (!(left < right)) {
                break;
            }
            if (!occupied(all, item->row, item->column + item->columnSpan + 1)) {
                item->columnSpan += 1;
            }
        }
    }
}

} // namespace

RefResult referenceTypeset(const std::vector<RefItem>& input)
{
    List all;
    for (const RefItem& item : input) {
        all.push_back(std::make_shared<RefItem>(item));
        // An item at y 20 with height 12 gets the baseline 29.6. It is set before any join, so
        // joined items inherit it from their first piece.
        all.back()->baseline = item.y + item.height * 0.8;
    }

    // The cut relies on this order, and every later cut is likewise preceded by the sort for its
    // axis.
    sortReading(all);
    std::vector<Band> rowForest = cut(all, true);
    List lines;
    std::map<const RefItem*, int> bandOf;
    for (Band& r : rowForest) {
        sortColumn(r.items);
        mergeAcross(r);
        lines.insert(lines.end(), r.items.begin(), r.items.end());
        // Filled after mergeAcross, which replaces joined pieces by new items; the keys must be
        // the pointers that stacks::join will look up.
        for (const Ref& item : r.items) {
            bandOf[item.get()] = static_cast<int>(&r - rowForest.data());
        }
    }
    // A joined stack is taller than its lines and can link bands that were separate, so the row
    // bands are cut afresh. Without a join the first forest stays valid.
    if (stacks::join(lines, bandOf)) {
        sortReading(lines);
        rowForest = cut(lines, true);
    }
    for (Band& r : rowForest) {
        sortColumn(r.items);
        // The inner cuts separate items that a wider or taller neighbour holds together at the
        // outer level. The downward join comes before the cut into inner rows, so that the lines
        // of one cell are not numbered as rows of their own.
        r.children = cut(r.items, false);
        for (Band& k : r.children) {
            sortReading(k.items);
            mergeDown(k, r.items);
            k.children = cut(k.items, true);
            for (Band& g : k.children) {
                sortColumn(g.items);
                g.children = cut(g.items, false);
            }
        }
    }
    // From here on all holds the leaves with every join applied, and the input pieces are no
    // longer used.
    all.clear();
    for (const Band& r : rowForest) {
        flatten(r, all);
    }

    sortColumn(all);
    // The second forest is cut from the same shared items, columns first, with no further joins.
    std::vector<Band> columnForest = cut(all, false);
    for (Band& k : columnForest) {
        sortReading(k.items);
        k.children = cut(k.items, true);
        for (Band& r : k.children) {
            sortColumn(r.items);
            r.children = cut(r.items, false);
            for (Band& k2 : r.children) {
                sortReading(k2.items);
                k2.children = cut(k2.items, true);
            }
        }
    }

    int next = 0;
    int start = 1;
    // Each row band starts at the first row after the previous one, beginning with row 1.
    for (const Band& r : rowForest) {
        List items;
        flatten(r, items);
        if (isTableBand(items)) {
            next = std::max(next, lineRows(items, start));
        } else {
            rowsInParallel(nested(r), start, next);
        }
        start = next;
    }
    next = 0;
    // The order matters: column numbering needs the rows, the two column corrections need both
    // numbers, and the spans need the corrected columns to know which cells are free.
    columnsInSequence(nestedForest(columnForest), 1, next);
    joinIndentedColumns(all);
    shiftColumns(all);
    growSpans(all);

    RefResult result;
    // The result follows the column order of all, not that of the input, and is shorter when
    // pieces were joined.
    for (const Ref& item : all) {
        result.items.push_back(*item);
    }
    result.rowTree = treeText(rowForest);
    result.columnTree = treeText(columnForest);
    return result;
}

// Runs the column shift alone on items that already carry rows and columns. Copying back by index
// works because shiftColumns changes column numbers but leaves the order of its list alone.
void referenceShiftColumns(std::vector<RefItem>& items)
{
    List all;
    for (const RefItem& item : items) {
        all.push_back(std::make_shared<RefItem>(item));
    }
    shiftColumns(all);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = *all[i];
    }
}

} // namespace sw::test
