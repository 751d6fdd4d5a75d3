/*
 * Turns short descriptions of pieces into text items on a page that is ready to typeset, and turns
 * the page's items and band trees back into strings that tests can compare. The constructor fills
 * the page's allRunText list, and texts, item and grid read that same list. They therefore show
 * the input before typeset is called and the result afterwards.
 */
#include "TestPage.h"

#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "layout/LxExcelTempBand.h"

#include <gtest/gtest.h>

namespace sw::test {

namespace {

class PoolEnvironment : public ::testing::Environment {
public:
    void TearDown() override { LxGarbager::destroyShared(); }
};

// The initialiser registers the environment before main runs, so no test has to ask for it.
// GoogleTest takes ownership of the object, which is why nothing deletes it.
[[maybe_unused]] const ::testing::Environment* const poolEnvironment
    = ::testing::AddGlobalTestEnvironment(new PoolEnvironment());

} // namespace

Lx_TextInfo* makeItem(const Piece& piece)
{
    auto* item = new Lx_TextInfo();
    item->setText(piece.text);
    item->setFontName("Arial");
    item->x = piece.x;
    item->y = piece.y;
    item->width = piece.width;
    item->height = piece.height;
    item->displayFontSize = piece.size;
    item->fontSize = piece.size;
    // The colour is packed as 0xRRGGBB: 0xFF8000 gives red 255, green 128 and blue 0.
    item->red = (piece.rgb >> 16) & 0xFF;
    item->green = (piece.rgb >> 8) & 0xFF;
    item->blue = piece.rgb & 0xFF;
    item->bold = piece.bold ? 1 : 0;
    // y grows downward. A box at 93.6 with height 8 has its baseline at 100 and its bottom at
    // 101.6; the line helper in StackedLinesTest counts on this four-fifths rule.
    item->baselineY = piece.y + piece.height * 0.8;
    item->bottomY = piece.y + piece.height;
    // Must stay after the font name is set above, because it replaces "Arial" with an empty name.
    if (piece.wordBox) {
        item->wordBox = 1;
        item->setFontName("");
    }
    item->confidence = piece.confidence;
    return item;
}

TestPage::TestPage(const std::vector<Piece>& pieces)
    : manager_(LxRef<LxExcelManager>::adopt(new LxExcelManager()))
    , page_(LxRef<LxExcelPage>::adopt(new LxExcelPage()))
{
    page_->setUp("out/", manager_.get());
    page_->setSheetNumber(1);
    for (const Piece& piece : pieces) {
        Lx_TextInfo* item = makeItem(piece);
        page_->allRunText()->addObject(item);
        // The list holds a reference of its own, so dropping the creator's leaves the page's list
        // as the only owner.
        item->release();
    }
}

std::vector<std::string> TestPage::texts() const
{
    std::vector<std::string> out;
    const LxArray* items = page_->allRunText();
    for (std::int32_t i = 0; i < items->count(); ++i) {
        out.emplace_back(static_cast<const Lx_TextInfo*>(items->objectAtIndex(i))->text.view());
    }
    return out;
}

const Lx_TextInfo& TestPage::item(const std::string& text) const
{
    // Gives the function something to refer to when it fails. It is created once and never freed,
    // so the reference stays valid.
    static const Lx_TextInfo* missing = new Lx_TextInfo();
    const Lx_TextInfo* found = nullptr;
    int matches = 0;
    const LxArray* items = page_->allRunText();
    for (std::int32_t i = 0; i < items->count(); ++i) {
        const auto* item = static_cast<const Lx_TextInfo*>(items->objectAtIndex(i));
        if (item->text.view() == text) {
            found = item;
            ++matches;
        }
    }
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void.
    EXPECT_EQ(matches, 1) << "items with the text \"" << text << "\"";
    return matches == 1 ? *found : *missing;
}

std::vector<std::string> TestPage::grid() const
{
    std::vector<std::string> out;
    const LxArray* items = page_->allRunText();
    for (std::int32_t i = 0; i < items->count(); ++i) {
        const auto* item = static_cast<const Lx_TextInfo*>(items->objectAtIndex(i));
        std::string cell(item->text.view());
        cell += "@" + std::to_string(item->row) + "," + std::to_string(item->column);
        // Spans are shown only when at least one is not zero: "Total" at row 2, column 5 gives
        // "Total@2,5", and with spans 1 and 2 "Total@2,5+1/+2".
        if (item->rowSpan != 0 || item->columnSpan != 0) {
            cell += "+" + std::to_string(item->rowSpan) + "/+" + std::to_string(item->columnSpan);
        }
        out.push_back(cell);
    }
    return out;
}

std::string treeText(const LxArray* bands)
{
    std::string out;
    for (std::int32_t i = 0; i < bands->count(); ++i) {
        const auto* band = static_cast<const LxExcelTempBand*>(bands->objectAtIndex(i));
        // A band with children prints only those, not its own items. One parent over a band with A
        // and B and a band with C gives "[(A|B)(C)]"; a childless band without items gives "()".
        if (band->children()->count() > 0) {
            out += "[" + treeText(band->children()) + "]";
            continue;
        }
        out += "(";
        for (std::int32_t k = 0; k < band->items()->count(); ++k) {
            if (k > 0) {
                out += "|";
            }
            out += static_cast<const Lx_TextInfo*>(band->items()->objectAtIndex(k))->text.view();
        }
        out += ")";
    }
    return out;
}

} // namespace sw::test
