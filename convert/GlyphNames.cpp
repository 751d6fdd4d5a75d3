/*
 * Turns a glyph name into Unicode values and judges whether they should replace a code's existing
 * mapping. valuesOf splits the name and tries each component against the list, then as "uni"
 * digits, then as "u" digits. appendSpelt breaks up ligature forms for the list's values and, in
 * betterThanMapping, for the mapping, so that the two compare letter by letter.
 */
#include "convert/GlyphNames.h"

#include <algorithm>

namespace sw {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1; // lower-case digits are not the rules' hexadecimal
}

bool isScalar(char32_t value)
{
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// The value of digits as hexadecimal, or -1 when a character is not an upper-case digit.
long long hexValue(std::string_view digits)
{
    // Cannot overflow: the callers pass four to six digits, so the value stays below 16^6.
    long long value = 0;
    for (const char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

// "uni" and groups of four digits.
bool readUni(std::string_view component, std::vector<char32_t>& out)
{
    if (component.substr(0, 3) != "uni") {
        return false;
    }
    const std::string_view digits = component.substr(3);
    if (digits.empty() || digits.size() % 4 != 0) {
        return false;
    }
    // Collected apart from out, so a bad later group discards the whole component: "uni0041D800"
    // adds nothing, not even U+0041.
    std::vector<char32_t> values;
    for (std::size_t k = 0; k < digits.size(); k += 4) {
        const long long value = hexValue(digits.substr(k, 4));
        if (value < 0 || !isScalar(static_cast<char32_t>(value))) {
            return false;
        }
        values.push_back(static_cast<char32_t>(value));
    }
    out.insert(out.end(), values.begin(), values.end());
    return true;
}

// "u" and four to six digits.
bool readU(std::string_view component, std::vector<char32_t>& out)
{
    // Sizes count the "u" itself: "u1F600" has six characters and gives U+1F600.
    if (component.size() < 5 || component.size() > 7 || component[0] != 'u') {
        return false;
    }
    const long long value = hexValue(component.substr(1));
    if (value < 0 || !isScalar(static_cast<char32_t>(value))) {
        return false;
    }
    out.push_back(static_cast<char32_t>(value));
    return true;
}

} // namespace

std::vector<char32_t> GlyphNames::valuesOf(std::string_view glyphName, ListLookup listLookup)
{
    std::vector<char32_t> values;
    const std::string_view base = glyphName.substr(0, glyphName.find('.'));
    std::size_t start = 0;
    // For "f_f_i.alt" the base is "f_f_i" and start runs 0, 2, 4, then 6, past the size of 5. A
    // start equal to the size yields an empty component, which is skipped, so ".notdef" gives no
    // values.
    while (start <= base.size()) {
        const std::size_t end = std::min(base.find('_', start), base.size());
        const std::string_view component = base.substr(start, end - start);
        if (!component.empty()) {
            const char32_t listed = listLookup != nullptr ? listLookup(std::string(component)) : 0;
            if (listed != 0) {
                appendSpelt(values, listed);
            } else if (!readUni(component, values)) {
                // The result can be ignored, because a failed read leaves values untouched.
                readU(component, values);
            }
        }
        start = end + 1;
    }
    return values;
}

void GlyphNames::appendSpelt(std::vector<char32_t>& out, char32_t value)
{
    static constexpr std::u32string_view ligatures[]
        = {U"ff", U"fi", U"fl", U"ffi", U"ffl", U"st", U"st"};
    if (value >= 0xFB00 && value <= 0xFB06) {
        const std::u32string_view letters = ligatures[value - 0xFB00];
        out.insert(out.end(), letters.begin(), letters.end());
    } else {
        out.push_back(value);
    }
}

bool GlyphNames::betterThanMapping(
    const std::vector<char32_t>& nameValues, const std::vector<char32_t>& mapping)
{
    if (nameValues.empty()) {
        return false;
    }
    std::vector<char32_t> spelt;
    for (const char32_t value : mapping) {
        appendSpelt(spelt, value);
    }
    if (spelt.empty()) {
        return true;
    }
    // A mapping of U+FB01 is spelt as two letters, so it already equals the name "fi" in length
    // and is kept.
    if (spelt.size() >= nameValues.size()) {
        return false;
    }
    // The mapping's values, in order, among the name's.
    auto at = nameValues.begin();
    for (const char32_t value : spelt) {
        at = std::find(at, nameValues.end(), value);
        if (at == nameValues.end()) {
            return false;
        }
        // Steps past the match so that a repeated letter needs its own occurrence. With the name's
        // values f, i and a mapping of i, the search finds i at index 1 and the name wins.
        ++at;
    }
    return true;
}

} // namespace sw
