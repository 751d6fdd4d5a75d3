#include "convert/PageRange.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace sw {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Any number past this lies beyond every page count; reading stops growing there, so
// "99999999999" cannot overflow and still makes the text invalid.
constexpr long long beyondAnyPage = 1LL << 32;

// The decimal value of the leading digits; no digits read as 0.
long long leadingValue(std::string_view s)
{
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        if (value > beyondAnyPage) {
            value = beyondAnyPage;
        }
    }
    return value;
}

// Items split at commas. After a comma at i the item starts at i + 1 but the next comma
// is looked for from i + 2, so of two adjacent commas the second is part of an item:
// "1,,2" gives the items "1" and ",2" (which reads as 0).
std::vector<std::string_view> splitItems(std::string_view text)
{
    std::vector<std::string_view> items;
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        items.push_back(text);
        return items;
    }
    items.push_back(text.substr(0, comma));
    for (;;) {
        const size_t next
            = comma + 2 <= text.size() ? text.find(',', comma + 2) : std::string_view::npos;
        if (next == std::string_view::npos) {
            break;
        }
        items.push_back(text.substr(comma + 1, next - comma - 1));
        comma = next;
    }
    items.push_back(text.substr(comma + 1));
    return items;
}

PageRangeResult invalid(std::vector<int>& pages)
{
    pages.clear();
    return PageRangeResult::invalid;
}

} // namespace

PageRangeResult parsePageRange(const std::string& text, int pageCount, std::vector<int>& pages)
{
    pages.clear();
    // Selected pages as closed intervals; every value past the page count makes the text
    // invalid anyway, so nothing is ever listed beyond it.
    std::vector<std::pair<long long, long long>> spans;

    if (text == "All Pages") {
        spans.emplace_back(1, pageCount);
    } else {
        std::string_view t(text);
        while (!t.empty() && isSpace(t.front())) {
            t.remove_prefix(1);
        }
        while (!t.empty() && isSpace(t.back())) {
            t.remove_suffix(1);
        }
        if (t.empty()) {
            return invalid(pages);
        }
        for (char c : t) {
            if ((c < '0' || c > '9') && c != ',' && c != '-') {
                return invalid(pages);
            }
        }

        const bool withSpans = t.find('-') != std::string_view::npos;
        for (std::string_view item : splitItems(t)) {
            if (!withSpans) {
                const long long value = leadingValue(item);
                if (value > pageCount) {
                    return invalid(pages);
                }
                spans.emplace_back(value, value);
                continue;
            }
            long long a = 0;
            long long b = 0;
            const size_t dash = item.find('-');
            if (dash == std::string_view::npos) {
                b = leadingValue(item);
            } else {
                a = leadingValue(item.substr(0, dash));
                b = leadingValue(item.substr(dash + 1));
            }
            if (a >= b || b > pageCount) {
                return invalid(pages);
            }
            spans.emplace_back(a == 0 ? b : a, b);
        }
    }

    // Page 0 is never a page; the union of the intervals comes out ascending and without
    // repeats.
    std::sort(spans.begin(), spans.end());
    long long next = 1;
    for (const auto& [first, last] : spans) {
        for (long long p = std::max(first, next); p <= last; ++p) {
            pages.push_back(static_cast<int>(p));
        }
        next = std::max(next, last + 1);
    }
    if (pages.empty()) {
        return invalid(pages);
    }
    return PageRangeResult::valid;
}

} // namespace sw
