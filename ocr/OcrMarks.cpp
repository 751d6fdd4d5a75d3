#include "ocr/OcrMarks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <cstdio>
#include <cstdlib>

namespace sw {

namespace {

// One code point of a word's text: where it starts, how many bytes, its value.
struct Letter {
    std::size_t at = 0;
    std::size_t bytes = 0;
    char32_t code = 0;
};

std::vector<Letter> lettersOf(const std::string& text)
{
    std::vector<Letter> letters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        bytes = std::min(bytes, text.size() - i);
        char32_t code = bytes == 1 ? lead : lead & (0x7F >> bytes);
        for (std::size_t k = 1; k < bytes; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        letters.push_back({i, bytes, code});
        i += bytes;
    }
    return letters;
}

bool isDash(char32_t code)
{
    return code == U'-' || (code >= 0x2010 && code <= 0x2015) || code == 0x2212;
}

// A letter or a digit of any script (general punctuation and symbols excluded).
bool isLetterOrDigit(char32_t code)
{
    if (code < 0x80) {
        return (code >= U'0' && code <= U'9') || ((code | 0x20) >= U'a' && (code | 0x20) <= U'z');
    }
    return code >= 0xC0 && !(code >= 0x2000 && code <= 0x2BFF) && code != 0xD7 && code != 0xF7;
}

// The dashes of a word: blobs of ink that are thin bars at dash height, from the left.
std::vector<InkBlob> barsOf(const std::vector<InkBlob>& blobs, const OcrWord& word, double lineHeight)
{
    // Where a dash's middle stands above the baseline, and how thick it may be: a bar higher
    // up is an overline or a letter's arch, one lower an underline.
    const double highest = word.baseline - 0.42 * lineHeight;
    const double lowest = word.baseline - 0.15 * lineHeight;
    const double thickest = 0.2 * lineHeight;
    const double shortest = 0.18 * lineHeight;
    std::vector<InkBlob> bars;
    for (const InkBlob& blob : blobs) {
        const double middle = (blob.top + blob.bottom) / 2.0;
        if (blob.left >= word.left - 1 && blob.right <= word.right + 1 && middle >= highest
            && middle <= lowest && blob.height() <= thickest && blob.width() >= shortest
            && blob.width() >= 2 * blob.height()) {
            bars.push_back(blob);
        }
    }
    std::sort(bars.begin(), bars.end(),
        [](const InkBlob& a, const InkBlob& b) { return a.left < b.left; });
    return bars;
}

// A line's height from the tallest letter of word that stands on the baseline (a capital, a
// digit or an ascender: 0.66 to 0.72 font sizes), or 0 without one. A line of capitals and
// digits alone has no descenders, and the recogniser then measures it too low.
double lineHeightFromCaps(const std::vector<InkBlob>& blobs, const OcrWord& word)
{
    const double own = word.lineBottom - word.lineTop;
    int tallest = 0;
    for (const InkBlob& blob : blobs) {
        if (blob.left >= word.left - 1 && blob.right <= word.right + 1
            && std::fabs(blob.bottom - word.baseline) <= 0.1 * own && blob.height() <= 1.2 * own) {
            tallest = std::max(tallest, blob.height());
        }
    }
    return OcrMarks::kLineHeightsPerCap * tallest;
}

} // namespace

double OcrMarks::lineHeightAt(const std::vector<OcrWord>& words, const OcrWord& word)
{
    const double own = word.lineBottom - word.lineTop;
    std::vector<double> heights;
    for (const OcrWord& other : words) {
        const double height = other.lineBottom - other.lineTop;
        if (std::fabs(other.baseline - word.baseline) <= 0.25 * own && height > 0.5 * own
            && height < 2 * own) {
            heights.push_back(height);
        }
    }
    if (heights.empty()) {
        return own;
    }
    std::nth_element(heights.begin(),
        heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2), heights.end());
    return heights[heights.size() / 2];
}

void OcrMarks::mendDashes(const std::vector<InkBlob>& blobs, std::vector<OcrWord>& words)
{
    for (OcrWord& word : words) {
        const std::vector<Letter> letters = lettersOf(word.text);
        std::vector<std::size_t> dashes; // indices into letters
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (isDash(letters[i].code)) {
                dashes.push_back(i);
            }
        }
        if (dashes.empty()) {
            continue;
        }
        const double lineHeight = std::max(lineHeightAt(words, word), lineHeightFromCaps(blobs, word));
        if (lineHeight <= 0) {
            continue;
        }
        const std::vector<InkBlob> bars = barsOf(blobs, word, lineHeight);
        if (std::getenv("SW_DEBUG") != nullptr) {
            std::string b;
            for (const InkBlob& bar : bars) b += std::to_string(bar.left) + ":" + std::to_string(bar.right - bar.left) + "x1@0 ";
            std::fprintf(stderr, "DASH\t%.0f\t%.0f\t%.0f\t%.0f\t%.1f\t%s\t%s\n", word.left, word.top, word.right, word.bottom, lineHeight, word.text.c_str(), b.c_str());
        }
        if (bars.size() != dashes.size()) {
            continue; // the ink does not say which bar is which dash
        }
        std::string mended;
        std::size_t next = 0;
        for (std::size_t k = 0; k < dashes.size(); ++k) {
            const std::size_t i = dashes[k];
            const bool between = i > 0 && i + 1 < letters.size()
                && isLetterOrDigit(letters[i - 1].code) && isLetterOrDigit(letters[i + 1].code);
            const Letter& dash = letters[i];
            mended += word.text.substr(next, dash.at - next);
            next = dash.at + dash.bytes;
            if (!between) {
                mended += word.text.substr(dash.at, dash.bytes);
                continue;
            }
            const double length = bars[k].width();
            if (length < kHyphenLengths * lineHeight) {
                mended += "-";
            } else if (length < kEnDashLengths * lineHeight) {
                mended += "\u2013";
            } else {
                mended += "\u2014";
            }
        }
        mended += word.text.substr(next);
        word.text = std::move(mended);
    }
}

} // namespace sw
