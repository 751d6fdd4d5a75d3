#include "convert/FakeBoldCopies.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace sw {

namespace {

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

bool looksAlike(const CapturedString& a, const CapturedString& b)
{
    return a.text == b.text && a.fontName == b.fontName && a.displayFontSize == b.displayFontSize
        && a.fill == b.fill && a.frame == b.frame && a.oblique == b.oblique;
}

// The kept records by text and by the square of maxOffset points their start lies in: a
// copy lies in the same square as its first copy or in one of the eight around it. Pages
// with thousands of equal texts (leader dots) stay fast this way.
struct Square {
    std::string_view text;
    std::size_t textHash = 0; // of text, worked out once per record instead of per lookup
    long long column = 0;
    long long row = 0;
    bool operator==(const Square& other) const
    {
        return column == other.column && row == other.row && text == other.text;
    }
};

struct SquareHash {
    std::size_t operator()(const Square& s) const
    {
        return s.textHash
            ^ (std::hash<long long>()(s.column) * 31 + std::hash<long long>()(s.row) * 7919);
    }
};

long long squareOf(double coordinate)
{
    // Far-off or broken coordinates all share one square: they are compared exactly below.
    if (!std::isfinite(coordinate) || std::fabs(coordinate) > 1e12) {
        return 0;
    }
    return static_cast<long long>(std::floor(coordinate / FakeBoldCopies::maxOffset));
}

} // namespace

void FakeBoldCopies::collapse(std::vector<CapturedString>& records)
{
    std::unordered_multimap<Square, std::size_t, SquareHash> kept;
    std::vector<bool> dropped(records.size(), false);
    bool anyDropped = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CapturedString& record = records[i];
        if (isBlank(record.text)) {
            continue;
        }
        const long long column = squareOf(record.x);
        const long long row = squareOf(record.y);
        const std::size_t textHash = std::hash<std::string_view>()(record.text);
        for (long long dc = -1; dc <= 1 && !dropped[i]; ++dc) {
            for (long long dr = -1; dr <= 1 && !dropped[i]; ++dr) {
                const auto [first, last]
                    = kept.equal_range({record.text, textHash, column + dc, row + dr});
                for (auto it = first; it != last; ++it) {
                    CapturedString& original = records[it->second];
                    const double dx = std::fabs(record.x - original.x);
                    const double dy = std::fabs(record.y - original.y);
                    if (dx < maxOffset && dy < maxOffset && looksAlike(record, original)) {
                        dropped[i] = true;
                        anyDropped = true;
                        if (dx > 0 || dy > 0) {
                            original.bold = true;
                        }
                        break;
                    }
                }
            }
        }
        if (!dropped[i]) {
            kept.emplace(Square {record.text, textHash, column, row}, i);
        }
    }
    if (!anyDropped) {
        return;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (dropped[i]) {
            continue;
        }
        if (out != i) {
            records[out] = std::move(records[i]);
        }
        ++out;
    }
    records.resize(out);
}

} // namespace sw
