#include "convert/FakeBoldCopies.h"

#include <cmath>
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
        && a.fillRed == b.fillRed && a.fillGreen == b.fillGreen && a.fillBlue == b.fillBlue;
}

} // namespace

void FakeBoldCopies::collapse(std::vector<CapturedString>& records)
{
    // The kept records by text, so that each record is compared only with the few that
    // read the same.
    std::unordered_multimap<std::string_view, std::size_t> keptByText;
    std::vector<bool> dropped(records.size(), false);
    bool anyDropped = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CapturedString& record = records[i];
        if (isBlank(record.text)) {
            continue;
        }
        const auto [first, last] = keptByText.equal_range(record.text);
        for (auto it = first; it != last; ++it) {
            CapturedString& kept = records[it->second];
            const double dx = std::fabs(record.x - kept.x);
            const double dy = std::fabs(record.y - kept.y);
            if (dx < maxOffset && dy < maxOffset && looksAlike(record, kept)) {
                dropped[i] = true;
                anyDropped = true;
                if (dx > 0 || dy > 0) {
                    kept.bold = true;
                }
                break;
            }
        }
        if (!dropped[i]) {
            keptByText.emplace(record.text, i);
        }
    }
    if (!anyDropped) {
        return;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!dropped[i]) {
            if (out != i) {
                records[out] = std::move(records[i]);
            }
            ++out;
        }
    }
    records.resize(out);
}

} // namespace sw
