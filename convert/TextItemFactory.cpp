/*
 * Turns a captured page into layout input: appendPage sends the strings through appendTextItems,
 * which has makeTextItem build each item, then adds the shapes and takes over the page size.
 */
#include "convert/TextItemFactory.h"

#include "foundation/LxArray.h"
#include "layout/LxExcelPage.h"
#include "layout/Lx_TextInfo.h"

namespace sw {

Lx_TextInfo* TextItemFactory::makeTextItem(const CapturedString& record)
{
    auto* item = new Lx_TextInfo();
    item->setText(record.text);
    item->setFontName(record.fontName);
    item->colour() = record.fill;
    item->secondColour = record.secondColour;
    // The size as shown on the page; fontSize is the one before the matrices. Size 1 under a text
    // matrix scaling by 12 gives fontSize 1 and displayFontSize 12.
    item->displayFontSize = record.displayFontSize;
    item->fontSize = record.fontSize;
    item->bold = record.bold ? 1 : 0;
    item->italic = record.italic ? 1 : 0;
    // The two further style flags and the reserved value stay 0: the capture never sets
    // them and nothing reads them.
    item->x = record.x;
    // The names cross over here: the record's y is the baseline, while the item's y is the top
    // line. Upright 10-point text on baseline 100 with descent -0.2 gets y 90, baselineY 100,
    // bottomY 102.
    item->baselineY = record.y;
    item->width = record.width;
    item->height = record.height;
    item->y = record.top;
    item->bottomY = record.bottom;
    item->frame = record.frame;
    item->oblique = record.oblique ? 1 : 0;
    item->wordBox = record.wordBox ? 1 : 0;
    // The record's blankBefore and blankAfter are not carried over, so WordBoxes::fromHiddenLayer
    // must have taken them out of x and width before this.
    item->confidence = record.confidence;
    return item;
}

void TextItemFactory::appendTextItems(const std::vector<CapturedString>& records, LxArray* items)
{
    for (const CapturedString& record : records) {
        Lx_TextInfo* item = makeTextItem(record);
        items->addObject(item);
        // Gives up the creator's reference, leaving the array's own; without this the item would
        // outlive the array.
        item->release();
    }
}

void TextItemFactory::appendPage(const CapturedPage& captured, LxExcelPage& page)
{
    appendTextItems(captured.strings, page.allRunText());
    page.shapes.insert(page.shapes.end(), captured.shapes.begin(), captured.shapes.end());
    // Strings and shapes add up over repeated calls, but the size is replaced by the last
    // capture's.
    page.pageWidth = captured.width;
    page.pageHeight = captured.height;
}

} // namespace sw
