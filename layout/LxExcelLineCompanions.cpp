/*
 * Sorts the non-blank items of a row band by baseline once, so that each later question about a
 * line takes a binary search and a short walk rather than a scan of the band. The constructor
 * fills one list with the number-like items and one with all of them; numbersBeside and
 * companionItems each pass theirs to beside, which walks the baseline window and drops the items
 * of the line's own column band. The lists hold borrowed pointers and copied baselines, so the
 * items must stay alive and unmoved while the object is in use.
 */
#include "layout/LxExcelLineCompanions.h"

#include "foundation/LxArray.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <unordered_set>

namespace sw {

namespace {

// Takes one of the given UTF-8 signs from the front of text.
bool takeOne(std::string_view& text, std::initializer_list<std::string_view> signs)
{
    for (const std::string_view sign : signs) {
        if (text.substr(0, sign.size()) == sign) {
            text.remove_prefix(sign.size());
            return true;
        }
    }
    return false;
}

void trimSpaces(std::string_view& text)
{
    while (takeOne(text, {" ", "\xC2\xA0"})) { }
    while (!text.empty()) {
        if (text.back() == ' ') {
            text.remove_suffix(1);
        } else if (text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xA0") {
            // Both bytes of a no-break space go together; taking one would leave half a character
            // behind.
            text.remove_suffix(2);
        } else {
            break;
        }
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isMark(char c)
{
    return c == '.' || c == ',';
}

} // namespace

LxExcelLineCompanions::LxExcelLineCompanions(const LxArray* rowBandItems)
{
    const std::int32_t n = rowBandItems != nullptr ? rowBandItems->count() : 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const auto* item = static_cast<const Lx_TextInfo*>(rowBandItems->objectAtIndex(i));
        // A NaN here would break the strict order that the sort and the binary search rely on.
        if (!std::isfinite(item->baselineY)) {
            continue;
        }
        std::string_view text = item->text.view();
        trimSpaces(text);
        if (text.empty()) {
            continue;
        }
        all_.push_back({item->baselineY, item});
        if (isNumberLike(text)) {
            numbers_.push_back({item->baselineY, item});
        }
    }
    for (Entries* entries : {&numbers_, &all_}) {
        std::sort(entries->begin(), entries->end(),
            [](const Entry& a, const Entry& b) { return a.baseline < b.baseline; });
    }
}

bool LxExcelLineCompanions::isNumberLike(std::string_view text)
{
    trimSpaces(text);
    const bool parenthesised = takeOne(text, {"("});
    bool signed_ = takeOne(text, {"+", "-", "\xE2\x88\x92", "\xE2\x80\x93"});
    trimSpaces(text);
    if (takeOne(text, {"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5"})) {
        trimSpaces(text);
        // The sign may stand before or after the currency sign, but not both: "-$5" and "$-5"
        // pass, while "-$-5" keeps its second minus and fails the digit test.
        if (!signed_) {
            signed_ = takeOne(text, {"+", "-", "\xE2\x88\x92", "\xE2\x80\x93"});
        }
    }
    // The closing parenthesis goes before the percent sign, so "(2.5%)" shrinks to "2.5%" and then
    // "2.5", while "(2.5)%" is refused.
    if (parenthesised) {
        if (text.empty() || text.back() != ')') {
            return false;
        }
        text.remove_suffix(1);
    }
    if (!text.empty() && text.back() == '%') {
        text.remove_suffix(1);
    }
    // The value: a digit first (or a mark and a digit, ".5"), then digits and marks only.
    if (text.empty()
        || !(isDigit(text[0]) || (text.size() > 1 && isMark(text[0]) && isDigit(text[1])))) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || isMark(c); });
}

std::vector<LxExcelLineCompanions::Span> LxExcelLineCompanions::numbersBeside(
    const Lx_TextInfo& line, const std::unordered_set<const Lx_TextInfo*>& band) const
{
    std::vector<Span> spans;
    for (const Lx_TextInfo* item : beside(numbers_, line, band)) {
        spans.push_back({item->x, item->right()});
    }
    return spans;
}

std::vector<const Lx_TextInfo*> LxExcelLineCompanions::companionItems(
    const Lx_TextInfo& line, const std::unordered_set<const Lx_TextInfo*>& band) const
{
    return beside(all_, line, band);
}

std::vector<const Lx_TextInfo*> LxExcelLineCompanions::beside(const Entries& entries,
    const Lx_TextInfo& line, const std::unordered_set<const Lx_TextInfo*>& band)
{
    std::vector<const Lx_TextInfo*> found;
    if (!std::isfinite(line.baselineY)) {
        return found;
    }
    // Bounded by the same differences the test takes, so that rounding leaves nothing out.
    auto it = std::lower_bound(
        entries.begin(), entries.end(), line.baselineY, [](const Entry& entry, double baseline) {
            // Both ends of the window are exclusive: for a line at 100.0, an entry at 99.0 is
            // skipped, one at 99.5 is found, and the walk stops at 101.0.
            return baseline - entry.baseline >= kBaselineTolerance;
        });
    for (; it != entries.end() && it->baseline - line.baselineY < kBaselineTolerance; ++it) {
        // This also leaves out the line itself, provided band contains it.
        if (band.count(it->item) == 0) {
            found.push_back(it->item);
        }
    }
    return found;
}

} // namespace sw
