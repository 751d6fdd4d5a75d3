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

// The shape turned as the words are: its middle moves as a word's would, and its box keeps
// its length and thickness (a line that sloped with the words lies level after the turn).
void levelled(PageShape& shape, double slope)
{
    const double x = (shape.left + shape.right) / 2;
    const double y = (shape.top + shape.bottom) / 2;
    const double dx = slope * y;
    const double dy = -slope * x;
    shape.left += dx;
    shape.right += dx;
    shape.top += dy;
    shape.bottom += dy;
}

} // namespace

void WordBoxes::straighten(std::vector<CapturedString>& records, std::vector<PageShape>* shapes)
{
    if (records.size() < 8) {
        return;
    }
    std::vector<const CapturedString*> byLine;
    byLine.reserve(records.size());
    for (const CapturedString& record : records) {
        if (record.height > 0) {
            byLine.push_back(&record);
        }
    }
    std::sort(byLine.begin(), byLine.end(),
        [](const CapturedString* a, const CapturedString* b) { return a->y < b->y; });
    // Each word with the nearest word to its right whose baseline lies within half a line.
    std::vector<double> slopes;
    for (std::size_t i = 0; i < byLine.size(); ++i) {
        const CapturedString& word = *byLine[i];
        const double reach = word.height / 2;
        const CapturedString* right = nullptr;
        const auto look = [&](std::size_t k) {
            const CapturedString& other = *byLine[k];
            const double gap = other.x - (word.x + word.width);
            if (gap >= 0 && gap < 3 * word.height && (right == nullptr || other.x < right->x)) {
                right = &other;
            }
        };
        for (std::size_t k = i + 1; k < byLine.size() && byLine[k]->y - word.y < reach; ++k) {
            look(k);
        }
        for (std::size_t k = i; k-- > 0 && word.y - byLine[k]->y < reach;) {
            look(k);
        }
        if (right != nullptr && right->x > word.x) {
            slopes.push_back((right->y - word.y) / (right->x - word.x));
        }
    }
    if (slopes.size() < 8) {
        return;
    }
    std::nth_element(slopes.begin(),
        slopes.begin() + static_cast<std::ptrdiff_t>(slopes.size() / 2), slopes.end());
    const double slope = slopes[slopes.size() / 2];
    if (std::fabs(slope) < kLeastSlope || std::fabs(slope) > kMostSlope) {
        return;
    }
    // A turn by so small an angle: lines lose their slope and columns their lean (a column's
    // edge drifts by the same slope down the page).
    for (CapturedString& record : records) {
        const double shift = slope * (record.x + record.width / 2);
        record.x += slope * (record.top + record.bottom) / 2;
        record.y -= shift;
        record.top -= shift;
        record.bottom -= shift;
    }
    if (shapes != nullptr) {
        for (PageShape& shape : *shapes) {
            levelled(shape, slope);
        }
    }
}

double WordBoxes::sizeFromHeight(double lineHeight)
{
    return std::max(1.0, std::round(2.0 * lineHeight / kLineHeightEms) / 2.0);
}

void WordBoxes::fromOcr(
    const OcrPage& page, std::vector<CapturedString>& records, std::vector<PageShape>& shapes)
{
    records.clear();
    shapes.clear();
    if (page.dpi <= 0) {
        return;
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
    shapes.reserve(page.lines.size());
    for (const OcrLine& line : page.lines) {
        PageShape shape;
        shape.kind = PageShape::Kind::StrokedSegment;
        const double middle = line.position * points;
        const double half = line.thickness * points / 2;
        const double start = line.start * points;
        const double end = line.end * points;
        shape.left = line.across ? start : middle - half;
        shape.right = line.across ? end : middle + half;
        shape.top = line.across ? middle - half : start;
        shape.bottom = line.across ? middle + half : end;
        shapes.push_back(shape);
    }
    straighten(records, &shapes);
}

void WordBoxes::fromHiddenLayer(std::vector<CapturedString>& records)
{
    std::erase_if(records, [](CapturedString& record) {
        record.text = trimmed(record.text);
        if (record.text.empty()) {
            return true;
        }
        // The advance runs along the line: its blanks at both ends are not the word's, unless
        // the recogniser drew it, stretching each word with the blank after it over the
        // word's letters.
        const double after = record.fontName == kRecognisersFont ? 0.0 : record.blankAfter;
        record.x += record.blankBefore;
        record.width = std::max(0.0, record.width - record.blankBefore - after);
        record.blankBefore = 0;
        record.blankAfter = 0;
        markWordBox(record);
        // The em box of the layer's font (often a font with no letters at all) is not where
        // letters stand: the box runs from the ascender line to the descender line at the
        // size shown, as an OCR word's line does.
        if (record.displayFontSize > 0) {
            record.top = record.y - kAscenderEms * record.displayFontSize;
            record.bottom = record.y + kDescenderEms * record.displayFontSize;
            record.height = record.bottom - record.top;
        }
        return false;
    });
    straighten(records);
}

} // namespace sw
