/*
 * Replaces the items without fonts in a list by phrases, working from their boxes and texts alone.
 * joinWords collects the word boxes, linesOf groups them into lines, and each line is walked from
 * left to right, a phrase ending where the gap reaches wordSpaceLimit. phraseOf builds one new
 * item for a phrase of several words. The phrases wait in a list of their own until the words have
 * left the caller's list.
 */
#include "layout/LxWordJoiner.h"

#include "foundation/LxArray.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <vector>

namespace sw {

namespace {

// top and bottom are the first word's and stay fixed as more words join. The word pointers are
// borrowed from the caller's list.
struct Line {
    double top = 0;
    double bottom = 0;
    std::vector<Lx_TextInfo*> words;
};

// Negative when the two do not overlap in height.
double sharedHeight(double top, double bottom, const Lx_TextInfo& word)
{
    return std::min(bottom, word.bottom()) - std::max(top, word.y);
}

// The words by line: a word joins the line it shares most of its height with (measured
// against the line's first word, so that lines never chain into each other).
std::vector<Line> linesOf(std::vector<Lx_TextInfo*> words)
{
    std::sort(words.begin(), words.end(), [](const Lx_TextInfo* a, const Lx_TextInfo* b) {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    std::vector<Line> lines;
    for (Lx_TextInfo* word : words) {
        Line* best = nullptr;
        double bestShare = 0;
        // Lines are in order of their tops: only the later ones can still reach this word.
        for (auto it = lines.rbegin(); it != lines.rend() && it->bottom > word->y; ++it) {
            const double lower = std::min(it->bottom - it->top, word->height);
            const double shared = sharedHeight(it->top, it->bottom, *word);
            // With a line from 100 to 110, a word of height 10 at y 104 shares 6, at least half of
            // 10, and joins; at y 106 it shares 4 and starts a line. A box of no height joins
            // nothing, since lower is then 0.
            if (lower > 0 && shared >= LxWordJoiner::kSameLineShare * lower && shared > bestShare) {
                best = &*it;
                bestShare = shared;
            }
        }
        if (best == nullptr) {
            lines.push_back({word->y, word->bottom(), {}});
            best = &lines.back();
        }
        best->words.push_back(word);
    }
    return lines;
}

// A new phrase item (retain count 1) from words, which are in line order.
Lx_TextInfo* phraseOf(const std::vector<Lx_TextInfo*>& words)
{
    Lx_TextInfo* phrase = words.front()->copy();
    // Kept apart from the phrase, whose width and height stay the first word's until the loop is
    // done.
    double right = phrase->right();
    double bottom = phrase->bottom();
    for (std::size_t i = 1; i < words.size(); ++i) {
        const Lx_TextInfo& word = *words[i];
        // Boxes apart are words apart; pieces of one word touch.
        const double height = std::max(phrase->height, word.height);
        if (word.x - right > LxWordJoiner::kTouchHeights * height) {
            phrase->text.appendCString(" ");
        }
        phrase->text.appendString(&word.text);
        phrase->x = std::min(phrase->x, word.x);
        phrase->y = std::min(phrase->y, word.y);
        right = std::max(right, word.right());
        bottom = std::max(bottom, word.bottom());
        phrase->baselineY = std::max(phrase->baselineY, word.baselineY);
        phrase->bottomY = std::max(phrase->bottomY, word.bottomY);
        phrase->confidence = std::min(phrase->confidence, word.confidence);
    }
    phrase->width = right - phrase->x;
    phrase->height = bottom - phrase->y;
    return phrase;
}

// The letters of a word (UTF-8 code points).
std::size_t letters(const Lx_TextInfo& word)
{
    std::size_t count = 0;
    for (const char c : word.text.view()) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter
        // counts once.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

} // namespace

double LxWordJoiner::wordSpaceLimit(const Lx_TextInfo& left, const Lx_TextInfo& right)
{
    const double height = std::max(left.height, right.height);
    const std::size_t count = letters(left) + letters(right);
    const double letter = count > 0 ? (left.width + right.width) / static_cast<double>(count) : 0;
    // For two words 30 wide and 10 high with 10 letters in all, the letter is 6 wide: the larger
    // of 7.5 and 9.6 is 9.6, below the cap of 10.5. Without any letters the height alone decides.
    return std::min(std::max(kWordSpaceHeights * height, kWordSpaceLetters * letter),
        kMostWordSpaceHeights * height);
}

void LxWordJoiner::joinWords(LxArray* items)
{
    std::vector<Lx_TextInfo*> words;
    for (std::int32_t i = 0; i < items->count(); ++i) {
        auto* item = static_cast<Lx_TextInfo*>(items->objectAtIndex(i));
        if (!item->hasFont()) {
            words.push_back(item);
        }
    }
    if (words.size() < 2) {
        return;
    }
    std::vector<Line> lines = linesOf(words);

    // The phrases are made (holding their words) before the words leave the list.
    auto* phrases = new LxArray();
    for (Line& line : lines) {
        // linesOf leaves a line's words in order of their tops, but gaps only make sense from left
        // to right.
        std::sort(line.words.begin(), line.words.end(),
            [](const Lx_TextInfo* a, const Lx_TextInfo* b) { return a->x < b->x; });
        std::vector<Lx_TextInfo*> phrase;
        double phraseRight = 0;
        const auto emit = [&] {
            if (phrase.size() == 1) {
                phrases->addObject(phrase.front());
            } else if (!phrase.empty()) {
                Lx_TextInfo* joined = phraseOf(phrase);
                phrases->addObject(joined);
                // The list now holds the new item, so the reference from copy() is given up.
                joined->release();
            }
            phrase.clear();
        };
        for (Lx_TextInfo* word : line.words) {
            if (!phrase.empty() && word->x - phraseRight >= wordSpaceLimit(*phrase.back(), *word)) {
                emit();
            }
            // The furthest right edge so far, so that a short box lying inside a wider one does
            // not open a false gap. After emit() it starts again from this word.
            phraseRight = phrase.empty() ? word->right() : std::max(phraseRight, word->right());
            phrase.push_back(word);
        }
        emit();
    }
    // Backwards, so that a removal does not shift the indexes still to be visited.
    for (std::int32_t i = items->count() - 1; i >= 0; --i) {
        if (!static_cast<Lx_TextInfo*>(items->objectAtIndex(i))->hasFont()) {
            items->removeObjectAtIndex(i);
        }
    }
    items->addObjectsFromArray(phrases);
    phrases->release();
}

} // namespace sw
