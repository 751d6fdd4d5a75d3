#include "convert/WordBoxes.h"

#include "ocr/OcrPage.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text without blanks at its ends (a no-break space, C2 A0, counts as one).
std::string trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (true) {
        if (begin < end && isBlank(text[begin])) {
            ++begin;
        } else if (end - begin >= 2 && text.compare(begin, 2, "\xC2\xA0") == 0) {
            begin += 2;
        } else {
            break;
        }
    }
    while (true) {
        if (end > begin && isBlank(text[end - 1])) {
            --end;
        } else if (end - begin >= 2 && text.compare(end - 2, 2, "\xC2\xA0") == 0) {
            end -= 2;
        } else {
            break;
        }
    }
    return text.substr(begin, end - begin);
}

void markWordBox(CapturedString& record)
{
    record.wordBox = true;
    record.fontName.clear();
    record.fill = {0, 0, 0};
    record.bold = false;
    record.italic = false;
}

} // namespace

double WordBoxes::sizeFromHeight(double lineHeight)
{
    return std::max(1.0, std::round(2.0 * lineHeight / kLineHeightEms) / 2.0);
}

std::vector<CapturedString> WordBoxes::fromOcr(const OcrPage& page)
{
    std::vector<CapturedString> records;
    if (page.dpi <= 0) {
        return records;
    }
    const double points = 72.0 / page.dpi;
    records.reserve(page.words.size());
    for (const OcrWord& word : page.words) {
        CapturedString record;
        record.text = word.text;
        markWordBox(record);
        record.x = word.left * points;
        record.width = (word.right - word.left) * points;
        record.top = word.lineTop * points;
        record.bottom = word.lineBottom * points;
        record.y = word.baseline * points;
        record.height = record.bottom - record.top;
        record.displayFontSize = sizeFromHeight(record.height);
        record.fontSize = record.displayFontSize;
        record.confidence = word.confidence;
        records.push_back(std::move(record));
    }
    return records;
}

void WordBoxes::fromHiddenLayer(std::vector<CapturedString>& records)
{
    std::erase_if(records, [](CapturedString& record) {
        record.text = trimmed(record.text);
        if (record.text.empty()) {
            return true;
        }
        markWordBox(record);
        // The advance runs along the line: its blanks at both ends are not the word's.
        record.x += record.blankBefore;
        record.width = std::max(0.0, record.width - record.blankBefore - record.blankAfter);
        record.blankBefore = 0;
        record.blankAfter = 0;
        if (record.bottom > record.top) {
            record.height = record.bottom - record.top;
        }
        return false;
    });
}

} // namespace sw
