#include "layout/LxValueTyping.h"

#include "foundation/LxTrace.h"
#include "layout/LxCellFormats.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelManager.h"
#include "layout/Lx_TextInfo.h"

#include <array>
#include <charconv>
#include <optional>
#include <regex>

namespace sw {

namespace {

// The currency sign set, as an alternation of whole UTF-8 characters.
constexpr const char* kCurrencySigns = "(?:\\?|\\$|\xE2\x82\xAC)";

// Removed from currency amounts: "$", the full-width yuan sign, "?" and the euro sign.
constexpr std::array<std::string_view, 4> kRemovedSigns
    = {"$", "\xEF\xBF\xA5", "?", "\xE2\x82\xAC"};

enum Pattern {
    PercentWithPoint,
    PercentWithComma,
    GroupedWithCommas,
    GroupedWithPoints,
    LeadingSignCommaGroups,
    TrailingSignCommaGroups,
    TrailingSignPointGroups,
    LeadingSignPointGroups,
    PatternCount
};

std::string withSigns(const char* format)
{
    std::string pattern(format);
    const std::size_t at = pattern.find("%s");
    pattern.replace(at, 2, kCurrencySigns);
    return pattern;
}

class Patterns {
public:
    Patterns()
    {
        const std::array<std::string, PatternCount> sources = {
            "^(-?\\d+)(\\.\\d+)?[%]",
            "^(-?\\d+)(,\\d+)?[%]",
            "^-?\\d{1,3}(,\\d{3})+(\\.\\d+)?$",
            "^-?\\d{1,3}(\\.\\d{3})+(,\\d+)?$",
            withSigns("^-?%s[ ]*\\d{1,3}(,\\d{3})*(\\.\\d+)?$"),
            withSigns("^-?\\d{1,3}(,\\d{3})*(\\.\\d+)?[ ]*%s$"),
            withSigns("^-?\\d{1,3}(\\.\\d{3})*(,\\d+)?[ ]*%s$"),
            withSigns("^-?%s[ ]*\\d{1,3}(\\.\\d{3})*(,\\d+)?$"),
        };
        for (std::size_t i = 0; i < sources.size(); ++i) {
            try {
                compiled_[i].emplace(sources[i], std::regex::ECMAScript);
            } catch (const std::regex_error& error) {
                const std::string line = std::string("regex_x:") + error.what() + "\n";
                LxTrace::error(line.c_str());
            }
        }
    }

    // Whole-text match; the groups go to groups.
    bool match(Pattern which, std::string_view text, std::cmatch& groups) const
    {
        const std::optional<std::regex>& pattern = compiled_[which];
        return pattern
            && std::regex_match(text.data(), text.data() + text.size(), groups, *pattern);
    }

private:
    std::array<std::optional<std::regex>, PatternCount> compiled_;
};

const Patterns& patterns()
{
    static const Patterns compiled;
    return compiled;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits from the first non-zero digit on, trailing zeros included.
int significantDigits(std::string_view text)
{
    int count = 0;
    for (const char c : text) {
        if (isDigit(c) && (count > 0 || c != '0')) {
            ++count;
        }
    }
    return count;
}

// Digits with at most one point, and at least one digit.
bool isPlainNumber(std::string_view text)
{
    int points = 0;
    int digits = 0;
    for (const char c : text) {
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.' && points == 0) {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0;
}

std::string removeAll(std::string text, std::string_view what)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.erase(at, what.size());
    }
    return text;
}

std::string replaceAll(std::string text, char from, char to)
{
    for (char& c : text) {
        if (c == from) {
            c = to;
        }
    }
    return text;
}

// A percentage's value: the number before the sign, read with a point as decimal mark,
// times 0.01, with six decimals ("%lf", but never with the locale's decimal mark).
std::string percentValue(std::string number)
{
    double parsed = 0;
    std::from_chars(number.data(), number.data() + number.size(), parsed);
    char text[400];
    const auto result
        = std::to_chars(text, text + sizeof text, parsed * 0.01, std::chars_format::fixed, 6);
    return std::string(text, result.ptr);
}

std::int32_t groupLength(const std::cmatch& groups, std::size_t index)
{
    // The group holds the decimal mark and the digits after it.
    return groups[index].matched ? static_cast<std::int32_t>(groups[index].length()) - 1 : 0;
}

} // namespace

LxTypedValue LxValueTyping::recognise(std::string_view text, std::int32_t thousandSeparator)
{
    LxTypedValue typed;
    if (significantDigits(text) > kMaxSignificantDigits) {
        return typed;
    }
    const bool pointGroups = thousandSeparator == 1;
    const bool fitsPatterns = text.size() <= kLongestNumberText;
    const Patterns& all = patterns();
    std::cmatch groups;

    // With points as thousand separators, 1.234 is one thousand two hundred and thirty-four,
    // not a plain number with three decimals.
    const bool pointGrouped = pointGroups && fitsPatterns
        && text.find('.') != std::string_view::npos && all.match(GroupedWithPoints, text, groups);
    if (!pointGrouped && isPlainNumber(text)) {
        typed.kind = LxTypedValue::PlainNumber;
        typed.value = text;
        return typed;
    }
    if (!fitsPatterns) {
        return typed;
    }

    if (!pointGrouped
        && all.match(pointGroups ? PercentWithComma : PercentWithPoint, text, groups)) {
        typed.kind = LxTypedValue::Percentage;
        typed.value = percentValue(replaceAll(groups[1].str() + groups[2].str(), ',', '.'));
        typed.decimals = groupLength(groups, 2);
        return typed;
    }

    if (pointGrouped
        || all.match(pointGroups ? GroupedWithPoints : GroupedWithCommas, text, groups)) {
        typed.kind = LxTypedValue::GroupedNumber;
        typed.value = pointGroups ? replaceAll(removeAll(std::string(text), "."), ',', '.')
                                  : removeAll(std::string(text), ",");
        return typed;
    }

    std::string amount(text);
    for (const std::string_view sign : kRemovedSigns) {
        amount = removeAll(std::move(amount), sign);
    }
    if (all.match(LeadingSignCommaGroups, text, groups)
        || all.match(TrailingSignCommaGroups, text, groups)) {
        typed.kind = LxTypedValue::Currency;
        typed.value = removeAll(std::move(amount), ",");
        typed.decimals = groupLength(groups, 2);
        return typed;
    }
    if (all.match(TrailingSignPointGroups, text, groups)
        || all.match(LeadingSignPointGroups, text, groups)) {
        typed.kind = LxTypedValue::Currency;
        typed.value = replaceAll(removeAll(std::move(amount), "."), ',', '.');
        typed.decimals = groupLength(groups, 2);
        return typed;
    }
    return typed;
}

bool LxValueTyping::typeValue(LxExcelManager& manager, const Lx_TextInfo& run, LxExcelCell& cell)
{
    const std::string_view text = run.text.view();
    const LxTypedValue typed = recognise(text, manager.thousandSeparator);
    if (typed.kind == LxTypedValue::NotANumber) {
        return false;
    }
    LxExcelStyle& style = *manager.styleSheet();
    cell.setValue(typed.value);
    cell.setType("n");
    cell.styleIndex
        = LxCellFormats::numberCellFormat(style, LxCellFormats::fontIndex(style, run), typed, text);
    return true;
}

} // namespace sw
