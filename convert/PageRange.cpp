/*
 * Turns a typed page list such as "1-3,7" into ascending page numbers without repeats, and such
 * numbers back into text. Reading goes in two stages: readItems checks the form alone and stops at
 * the first problem, then selectPages compares the values with the document's page count. That
 * split is why a refusal says whether the text was malformed or just does not fit this document.
 * The items hold views into the typed text, which must outlive them.
 */
#include "convert/PageRange.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace sw {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Any number past this lies beyond every page count; reading stops growing there, so
// "99999999999" cannot overflow and still makes the text invalid.
constexpr long long beyondAnyPage = 1LL << 32;

// A page number as typed (digits only, already trimmed) and its value.
struct Number {
    // Kept beside the value so that messages repeat the user's own digits, leading zeros included.
    std::string_view typed;
    long long value = 0;
};

// One item read: the span it selects, or the reason it is malformed.
struct Item {
    Number first;
    Number last;
    // Empty when the item is well formed; readItems looks at this before it uses the span.
    std::string problem;
};

std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// The whole UTF-8 character that starts at text[at], for a message.
std::string_view characterAt(std::string_view text, std::size_t at)
{
    std::size_t end = at + 1;
    // A byte from 0xC0 up starts a character of several bytes, and the 10xxxxxx bytes after it
    // belong to it. Quoting just the first byte would put broken UTF-8 in the message.
    if (static_cast<unsigned char>(text[at]) >= 0xC0) {
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return text.substr(at, end - at);
}

// Reads one page number of an item; problem gets why it is not one.
std::optional<Number> readNumber(std::string_view text, std::string_view item, std::string& problem)
{
    const std::string_view digits = trimmed(text);
    // The ends are trimmed already, so a space found here stands between digits: "3 5" is refused
    // rather than read as 35.
    for (const char c : digits) {
        if (isSpace(c)) {
            problem = quoted(item) + ": pages are separated by commas";
            return std::nullopt;
        }
    }
    Number number {digits, 0};
    for (const char c : digits) {
        // Capped after each digit, so the product stays far below the range of long long:
        // "99999999999" reaches 4294967296 at its tenth digit and stays there. The subtraction
        // relies on readItems having let only digits, commas, dashes and spaces through.
        number.value = std::min(number.value * 10 + (c - '0'), beyondAnyPage);
    }
    // Catches "0" and "000". Empty text would end here too, but readItem and readItems turn it
    // away first with a better message.
    if (number.value == 0) {
        problem = "there is no page " + std::string(digits) + ": pages start at 1";
        return std::nullopt;
    }
    return number;
}

Item readItem(std::string_view item)
{
    Item read;
    const std::size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
        if (const auto page = readNumber(item, item, read.problem)) {
            // A single page is a span that starts and ends at itself, so later steps know only
            // spans.
            read.first = read.last = *page;
        }
        return read;
    }
    if (item.find('-', dash + 1) != std::string_view::npos) {
        read.problem
            = quoted(item) + " is neither a page nor a span (a span is first-last, such as 3-5)";
        return read;
    }
    const std::string_view before = trimmed(item.substr(0, dash));
    const std::string_view after = trimmed(item.substr(dash + 1));
    if (before.empty()) {
        read.problem = "the span " + quoted(item) + " has no first page";
        return read;
    }
    if (after.empty()) {
        read.problem = "the span " + quoted(item) + " has no last page";
        return read;
    }
    const auto first = readNumber(before, item, read.problem);
    // Read only when the first number was good, so the problem reported is the leftmost one.
    const auto last = first ? readNumber(after, item, read.problem) : std::nullopt;
    if (!first || !last) {
        return read;
    }
    if (first->value > last->value) {
        read.problem = "the span " + quoted(item) + " ends before it starts";
    } else if (first->value == last->value) {
        // "5-5" is refused although its meaning is clear; the message shows the single page to
        // write instead.
        read.problem = "the span " + quoted(item) + " ends where it starts (one page is written "
            + std::string(first->typed) + ")";
    }
    read.first = *first;
    read.last = *last;
    return read;
}

// The items of a well-formed text, or the reason it is malformed.
std::string readItems(std::string_view text, std::vector<Item>& items)
{
    const std::string_view whole = trimmed(text);
    if (whole.empty()) {
        return "no pages given";
    }
    // The whole text is checked before it is split, so a stray character is reported ahead of any
    // problem with an item, and the number reader meets nothing unexpected.
    for (std::size_t at = 0; at < whole.size(); ++at) {
        const char c = whole[at];
        if (!isDigit(c) && c != ',' && c != '-' && !isSpace(c)) {
            return quoted(characterAt(whole, at)) + " is not a digit, a comma, a dash or a space";
        }
    }
    std::size_t start = 0;
    while (true) {
        // After a closing comma start equals the length, which find and substr both accept; the
        // item is then empty and reported below.
        const std::size_t comma = whole.find(',', start);
        const bool lastItem = comma == std::string_view::npos;
        const std::string_view item
            = trimmed(whole.substr(start, lastItem ? std::string_view::npos : comma - start));
        if (item.empty()) {
            // Tells the cases apart by position: ",2" fails at start 0, "2," on the last item, and
            // "1,,2" on neither.
            return start == 0 ? "nothing before the first comma"
                : lastItem    ? "nothing after the last comma"
                              : "nothing between two commas";
        }
        Item read = readItem(item);
        if (!read.problem.empty()) {
            return read.problem;
        }
        items.push_back(std::move(read));
        if (lastItem) {
            return {};
        }
        start = comma + 1;
    }
}

PageSelection refused(std::string reason, bool malformed)
{
    PageSelection selection;
    selection.reason = std::move(reason);
    selection.malformed = malformed;
    return selection;
}

} // namespace

PageSelection selectPages(std::string_view text, int pageCount)
{
    // Selected pages as closed intervals; a value past the page count refuses the text, so
    // nothing is ever listed beyond it.
    std::vector<std::pair<long long, long long>> spans;
    // Matched exactly, without trimming; other spellings go to readItems and fail at their first
    // letter. A page count of zero gives an empty span here and is refused further down.
    if (text == "All Pages") {
        spans.emplace_back(1, pageCount);
    } else {
        std::vector<Item> items;
        if (std::string problem = readItems(text, items); !problem.empty()) {
            return refused(std::move(problem), true);
        }
        // Each accepted span ends no earlier than it starts, so comparing the ends is enough. The
        // list is not empty, because readItems succeeds only after adding an item.
        const auto highest = std::max_element(items.begin(), items.end(),
            [](const Item& a, const Item& b) { return a.last.value < b.last.value; });
        // A document without pages skips this test, so that it gets the plainer reason below.
        if (pageCount > 0 && highest->last.value > pageCount) {
            return refused("this " + std::to_string(pageCount) + "-page document has no page "
                    + std::string(highest->last.typed),
                false);
        }
        for (const Item& item : items) {
            spans.emplace_back(item.first.value, item.last.value);
        }
    }
    if (pageCount <= 0) {
        return refused("the document has no pages", false);
    }

    // The union of the intervals comes out ascending and without repeats.
    PageSelection selection;
    // Sorted by first page, so one pass with a single mark can merge overlaps.
    std::sort(spans.begin(), spans.end());
    long long next = 1;
    for (const auto& [first, last] : spans) {
        // next is the lowest page not yet passed. "5-7,1-3,6-9" sorts to 1-3, 5-7, 6-9; after 5-7
        // it is 8, so the last span adds only 8 and 9.
        for (long long p = std::max(first, next); p <= last; ++p) {
            selection.pages.push_back(static_cast<int>(p));
        }
        // The maximum matters for a span inside an earlier one: after 1-9, the span 2-3 must not
        // pull the mark back from 10 to 4.
        next = std::max(next, last + 1);
    }
    return selection;
}

std::string pageRangeProblem(std::string_view text)
{
    if (text == "All Pages") {
        return {};
    }
    // The items are dropped, as only the form is judged: with no page count here, "99999999999"
    // passes and is refused only by selectPages.
    std::vector<Item> items;
    return readItems(text, items);
}

PageRangeResult parsePageRange(const std::string& text, int pageCount, std::vector<int>& pages)
{
    PageSelection selection = selectPages(text, pageCount);
    // Replaced on refusal too, so the caller's earlier list does not survive a bad text.
    pages = std::move(selection.pages);
    return selection.valid() ? PageRangeResult::valid : PageRangeResult::invalid;
}

std::string pageRangeText(const std::vector<int>& pages)
{
    std::string text;
    for (std::size_t first = 0; first < pages.size();) {
        std::size_t last = first;
        // Extends the run while each page is one more than the page before: 1, 2, 3, 7 gives
        // "1-3,7". A repeated or lower number starts a new run, so the list should be ascending
        // for the shortest text.
        while (last + 1 < pages.size() && pages[last + 1] == pages[last] + 1) {
            ++last;
        }
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(pages[first]);
        // A run of one page is written without a dash, the form readItem demands; an empty list
        // gives empty text.
        if (last > first) {
            text += '-' + std::to_string(pages[last]);
        }
        first = last + 1;
    }
    return text;
}

} // namespace sw
