#pragma once

// TextItemFactory: the hand-over from the capture device to the layout analysis. Each
// captured string becomes one text item with the same text (UTF-8, whole, however long),
// font, colour, sizes and box: x is the start point, y the em-box top line, baselineY the
// start point's y, bottomY the descender line, all in the record's reading frame, which the
// item keeps. Nothing here fails.

#include "convert/CapturedPage.h"

#include <vector>

namespace sw {

class LxArray;
class LxExcelPage;
class Lx_TextInfo;

class TextItemFactory {
public:
    // A new item (retain count 1, owned by the caller) made from record.
    static Lx_TextInfo* makeTextItem(const CapturedString& record);
    // Appends one item per record to items, in record order; items holds their only
    // reference.
    static void appendTextItems(const std::vector<CapturedString>& records, LxArray* items);
    // Puts a captured page on a page that was set up: its strings as text items (after the
    // ones there) and its shapes, for the rulings.
    static void appendPage(const CapturedPage& captured, LxExcelPage& page);
};

} // namespace sw
