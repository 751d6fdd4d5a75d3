#include "ocr/OcrMarks.h"

#include <algorithm>
#include <cmath>
#include <string>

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
std::vector<InkBlob> barsOf(
    const std::vector<InkBlob>& blobs, const OcrWord& word, double lineHeight)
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

// What a piece of ink is within a number: a digit or a bracket (tall), or a mark beside the
// baseline.
enum class Piece { Tall, Point, Comma, HighDot, Bar, Other };

struct NumberPiece {
    Piece piece = Piece::Other;
    InkBlob blob;
};

// The pieces of a number's ink from the left, specks left out; empty when some piece is none
// of the known ones.
std::vector<NumberPiece> numberPieces(
    const std::vector<InkBlob>& blobs, const OcrWord& word, double lineHeight)
{
    const double speck = OcrMarks::kLeastMark * lineHeight;
    const double dot = 0.24 * lineHeight; // the most a point or a comma's width
    const double near = 0.08 * lineHeight;
    std::vector<NumberPiece> pieces;
    for (const InkBlob& blob : blobs) {
        if (blob.left < word.left - 1 || blob.right > word.right + 1 || blob.top < word.top - 1
            || blob.bottom > word.bottom + 0.25 * lineHeight
            || std::max(blob.width(), blob.height()) < speck) {
            continue;
        }
        NumberPiece piece {Piece::Other, blob};
        const double fill = static_cast<double>(blob.pixels) / (blob.width() * blob.height());
        const bool round = blob.width() <= dot && blob.height() <= dot
            && blob.width() <= 2 * blob.height() && blob.height() <= 2 * blob.width()
            && fill >= 0.5;
        if (blob.height() >= 0.4 * lineHeight) {
            piece.piece = Piece::Tall;
        } else if (round && std::fabs(blob.bottom - word.baseline) <= near) {
            piece.piece = Piece::Point;
        } else if (round && blob.bottom <= word.baseline - 0.25 * lineHeight) {
            piece.piece = Piece::HighDot;
        } else if (blob.width() <= dot && blob.height() <= 0.4 * lineHeight
            && blob.bottom > word.baseline + near && blob.top >= word.baseline - 0.2 * lineHeight) {
            piece.piece = Piece::Comma;
        } else if (blob.width() >= 2 * blob.height() && blob.height() <= 0.2 * lineHeight) {
            piece.piece = Piece::Bar;
        } else {
            return {};
        }
        pieces.push_back(piece);
    }
    std::sort(pieces.begin(), pieces.end(),
        [](const NumberPiece& a, const NumberPiece& b) { return a.blob.left < b.blob.left; });
    return pieces;
}

bool isDigit(char32_t code)
{
    return code >= U'0' && code <= U'9';
}

// The letters a number's text may hold: digits, brackets, signs, marks; and leastDigits.
bool fitsANumber(const std::vector<Letter>& letters, int leastDigits = 2)
{
    int digits = 0;
    for (const Letter& letter : letters) {
        if (isDigit(letter.code)) {
            ++digits;
        } else if (!(letter.code == U'(' || letter.code == U')' || letter.code == U'.'
                       || letter.code == U',' || letter.code == U':' || letter.code == U';'
                       || letter.code == U'+' || letter.code == U'$' || isDash(letter.code))) {
            return false;
        }
    }
    return digits >= leastDigits;
}

bool isTallLetter(char32_t code)
{
    return isDigit(code) || code == U'(' || code == U')' || code == U'+' || code == U'$';
}

// Whether exactly three digits start at letters[first], and no digit follows them.
bool groupOfThreeFollows(const std::vector<Letter>& letters, std::size_t first)
{
    std::size_t end = first;
    while (end < letters.size() && isDigit(letters[end].code)) {
        ++end;
    }
    return end - first == 3;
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

const char* OcrMarks::dashOfLength(double length, double lineHeight)
{
    if (length < kHyphenLengths * lineHeight) {
        return "-";
    }
    return length < kEnDashLengths * lineHeight ? "\u2013" : "\u2014";
}

void OcrMarks::joinSplitNumbers(const std::vector<InkBlob>& blobs, std::vector<OcrWord>& words)
{
    for (std::size_t b = 0; b < words.size(); ++b) {
        const std::vector<Letter> right = lettersOf(words[b].text);
        // The second part: a mark (as read: often a dash) and digits.
        if (right.size() < 2
            || !(isDash(right[0].code) || right[0].code == U'.' || right[0].code == U',')) {
            continue;
        }
        if (!std::all_of(right.begin() + 1, right.end(),
                [](const Letter& letter) { return isDigit(letter.code); })) {
            continue;
        }
        const double lineHeight = lineHeightAt(words, words[b]);
        // The first part: the nearest word before it on its line, ending in a digit.
        std::size_t a = words.size();
        for (std::size_t i = 0; i < words.size(); ++i) {
            const double gap = words[b].left - words[i].right;
            if (i != b && gap >= 0 && gap < lineHeight
                && std::fabs(words[i].baseline - words[b].baseline) < 0.2 * lineHeight
                && (a == words.size() || words[i].right > words[a].right)) {
                a = i;
            }
        }
        if (a == words.size()) {
            continue;
        }
        const std::vector<Letter> left = lettersOf(words[a].text);
        if (left.empty() || !isDigit(left.back().code) || !fitsANumber(left, 1)) {
            continue;
        }
        OcrWord joined = words[a];
        joined.right = words[b].right;
        joined.top = std::min(words[a].top, words[b].top);
        joined.bottom = std::max(words[a].bottom, words[b].bottom);
        const std::vector<NumberPiece> pieces = numberPieces(blobs, joined, lineHeight);
        std::vector<std::size_t> tall;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].piece == Piece::Tall) {
                tall.push_back(i);
            }
        }
        const auto tallIn = [](const std::vector<Letter>& letters) {
            return static_cast<std::size_t>(std::count_if(letters.begin(), letters.end(),
                [](const Letter& letter) { return isTallLetter(letter.code); }));
        };
        const std::size_t before = tallIn(left);
        if (tall.size() != before + right.size() - 1 || before == 0
            || tall[before] - tall[before - 1] != 2) {
            continue; // the ink does not show one mark between the two parts
        }
        const NumberPiece& mark = pieces[tall[before - 1] + 1];
        if (mark.piece != Piece::Point && mark.piece != Piece::Comma) {
            continue;
        }
        // A mark within a number stands closer to its digits than a digit is wide; a
        // space between two numbers leaves more.
        std::vector<int> widths(tall.size());
        std::transform(tall.begin(), tall.end(), widths.begin(),
            [&](std::size_t i) { return pieces[i].blob.width(); });
        std::nth_element(widths.begin(),
            widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2), widths.end());
        const double most = kMostMarkGap * widths[widths.size() / 2];
        if (mark.blob.left - pieces[tall[before - 1]].blob.right > most
            || pieces[tall[before]].blob.left - mark.blob.right > most) {
            continue;
        }
        joined.text += mark.piece == Piece::Point ? '.' : ',';
        joined.text.append(words[b].text, right[1].at, std::string::npos);
        joined.confidence = std::min(words[a].confidence, words[b].confidence);
        words[a] = std::move(joined);
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(b));
        b = std::min(a, b) > 0 ? std::min(a, b) - 1 : 0;
    }
}

void OcrMarks::mendPoints(const std::vector<InkBlob>& blobs, std::vector<OcrWord>& words)
{
    for (OcrWord& word : words) {
        const std::vector<Letter> letters = lettersOf(word.text);
        if (!fitsANumber(letters)) {
            continue;
        }
        const double lineHeight
            = std::max(lineHeightAt(words, word), lineHeightFromCaps(blobs, word));
        const std::vector<NumberPiece> pieces = numberPieces(blobs, word, lineHeight);
        std::vector<std::size_t> tallPieces;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].piece == Piece::Tall) {
                tallPieces.push_back(i);
            }
        }
        std::vector<std::size_t> tallLetters;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (isTallLetter(letters[i].code)) {
                tallLetters.push_back(i);
            }
        }
        if (pieces.empty() || tallPieces.size() != tallLetters.size()) {
            continue; // touching digits, or ink the text does not account for
        }
        std::string mended = word.text.substr(0, letters[tallLetters.front()].at);
        for (std::size_t k = 0; k + 1 < tallLetters.size(); ++k) {
            const Letter& before = letters[tallLetters[k]];
            const Letter& after = letters[tallLetters[k + 1]];
            mended.append(word.text, before.at, before.bytes);
            const std::string read
                = word.text.substr(before.at + before.bytes, after.at - before.at - before.bytes);
            // The marks the ink shows between the two, clear of both.
            int points = 0;
            int commas = 0;
            int high = 0;
            int others = 0;
            const InkBlob& left = pieces[tallPieces[k]].blob;
            const InkBlob& right = pieces[tallPieces[k + 1]].blob;
            for (std::size_t i = tallPieces[k] + 1; i < tallPieces[k + 1]; ++i) {
                const NumberPiece& mark = pieces[i];
                const bool clear = mark.blob.left >= left.right && mark.blob.right <= right.left;
                const Piece piece = clear ? mark.piece : Piece::Other;
                points += piece == Piece::Point ? 1 : 0;
                commas += piece == Piece::Comma ? 1 : 0;
                high += piece == Piece::HighDot ? 1 : 0;
                others
                    += piece == Piece::Other || piece == Piece::Bar || piece == Piece::Tall ? 1 : 0;
            }
            const bool digits = isDigit(before.code) && isDigit(after.code);
            const bool marksOnly = read.find_first_not_of(".,:;") == std::string::npos;
            const char ink = points == 1 ? '.' : ',';
            // A comma read before a group of three digits stays a thousands separator,
            // whatever its ink: a faint comma loses its tail first.
            const bool thousands = read == "," && groupOfThreeFollows(letters, tallLetters[k + 1]);
            if (digits && marksOnly && others == 0 && high == 0 && points + commas == 1
                && !thousands) {
                mended.push_back(ink);
            } else {
                mended.append(read);
            }
        }
        const Letter& last = letters[tallLetters.back()];
        mended.append(word.text, last.at, std::string::npos);
        word.text = std::move(mended);
    }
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
        const double lineHeight
            = std::max(lineHeightAt(words, word), lineHeightFromCaps(blobs, word));
        if (lineHeight <= 0) {
            continue;
        }
        const std::vector<InkBlob> bars = barsOf(blobs, word, lineHeight);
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
            mended.append(word.text, next, dash.at - next);
            next = dash.at + dash.bytes;
            if (!between) {
                mended.append(word.text, dash.at, dash.bytes);
                continue;
            }
            mended += dashOfLength(bars[k].width(), lineHeight);
        }
        mended.append(word.text, next, std::string::npos);
        word.text = std::move(mended);
    }
}

} // namespace sw
