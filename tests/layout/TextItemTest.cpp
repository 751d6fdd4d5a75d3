/*
 * Checks the text item, the sorting of items and the font properties taken from them, each without
 * typesetting a page. Items come from makeItem with a retain count of one, which the tests either
 * adopt into an LxRef or release after adding the item to a list. Run properties are filled from
 * an item and then compared as a style or as the stricter format. Several checks read retain
 * counts or the pool state, so an extra or missing retain fails a test even when the values are
 * right.
 */
#include "TestPage.h"

#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "layout/LxExcelRunTextProperty.h"
#include "layout/LxExcelSortUtilities.h"
#include "layout/LxRectangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sw;
using sw::test::makeItem;
using sw::test::Piece;

TEST(TextItem, StartsEmptyWithWhiteSecondColourAndNamesItsClass)
{
    LxRef<Lx_TextInfo> item = LxRef<Lx_TextInfo>::adopt(new Lx_TextInfo());
    EXPECT_STREQ(item->className(), "Lx_TextInfo");
    EXPECT_TRUE(item->isKindOfClass("Lx_TextInfo"));
    EXPECT_EQ(item->row + item->column + item->rowSpan + item->columnSpan, 0);
    EXPECT_EQ(item->text.length() + item->fontName.length(), 0);
    EXPECT_EQ(item->red + item->green + item->blue, 0);
    // The second colour starts white, unlike the first, whose parts start at zero.
    EXPECT_EQ(item->secondColour, (RgbColour {255, 255, 255}));
    EXPECT_EQ(item->bold + item->italic + item->thirdFlag + item->fourthFlag, 0);
    EXPECT_EQ(item->x + item->y + item->width + item->height + item->baselineY + item->bottomY
            + item->reserved + item->displayFontSize + item->fontSize,
        0.0);

    LxRectangle rect;
    EXPECT_EQ(rect.x + rect.y + rect.width + rect.height, 0.0);
}

TEST(TextItem, CopyEqualsTheSourceAndOwnsItsTexts)
{
    // The fields set here and below get values other than their defaults, so a field that copy
    // forgets shows up as a zero or an empty text.
    LxRef<Lx_TextInfo> source = LxRef<Lx_TextInfo>::adopt(makeItem({"12.5%", 1.5, 2.5, 30, 12}));
    source->row = 3;
    source->column = 4;
    source->rowSpan = 1;
    source->columnSpan = 2;
    source->secondColour.red = 7;
    source->italic = 1;
    source->fourthFlag = 1;
    source->reserved = 9.0;
    source->retain(); // a second owner must not show up in the copy's count

    LxRef<Lx_TextInfo> copy = LxRef<Lx_TextInfo>::adopt(source->copy());
    // Gives back the extra count taken above; the LxRef still holds the source for the comparisons
    // that follow.
    source->release();
    EXPECT_EQ(copy->retainCount(), 1);
    EXPECT_EQ(copy->text.view(), "12.5%");
    EXPECT_EQ(copy->fontName.view(), "Arial");
    EXPECT_EQ(copy->row, 3);
    EXPECT_EQ(copy->column, 4);
    EXPECT_EQ(copy->rowSpan, 1);
    EXPECT_EQ(copy->columnSpan, 2);
    EXPECT_EQ(copy->secondColour.red, 7);
    EXPECT_EQ(copy->italic, 1);
    EXPECT_EQ(copy->fourthFlag, 1);
    EXPECT_EQ(copy->displayFontSize, 10.0);
    EXPECT_EQ(copy->x, 1.5);
    EXPECT_EQ(copy->y, 2.5);
    EXPECT_EQ(copy->width, 30.0);
    EXPECT_EQ(copy->height, 12.0);
    EXPECT_EQ(copy->baselineY, source->baselineY);
    EXPECT_EQ(copy->bottomY, source->bottomY);
    EXPECT_EQ(copy->reserved, 9.0);

    // Changing the copy shows whether the two share their characters. The source must keep its
    // text, and the buffers must lie at different addresses.
    copy->text.appendCString("!");
    EXPECT_EQ(source->text.view(), "12.5%");
    EXPECT_NE(copy->text.text(), source->text.text());
}

TEST(TextItem, SortOrdersCompareExactlyAndSortInPlace)
{
    // (x, y) of five items: reading order is by y then x, column order by x then y; values a
    // hair apart still order.
    const Piece pieces[]
        = {{"a", 10, 20}, {"b", 5, 20}, {"c", 10, 19.999999}, {"d", 10.000001, 0}, {"e", 5, 30}};
    LxRef<LxArray> list = LxRef<LxArray>::adopt(new LxArray());
    for (const Piece& piece : pieces) {
        Lx_TextInfo* item = makeItem(piece);
        list->addObject(item);
        item->release();
    }
    LxArray* kept = list.get();
    const auto order = [&] {
        std::string out;
        for (std::int32_t i = 0; i < list->count(); ++i) {
            out += static_cast<Lx_TextInfo*>(list->objectAtIndex(i))->text.view();
            // Sorting moves the pointers about, and the list must remain the one owner of each
            // item. A count other than 1 would mean a leaked or lost retain.
            EXPECT_EQ(list->objectAtIndex(i)->retainCount(), 1);
        }
        return out;
    };
    LxExcelSortUtilities::sortInReadingOrder(list.get());
    // "c" lies a millionth of a point above "b" and "a", which is enough to put it first of the
    // three. With a tolerance, "b" would precede it because of its smaller x.
    EXPECT_EQ(order(), "dcbae");
    LxExcelSortUtilities::sortInColumnOrder(list.get());
    // "b" and "e" share x 5 and are ordered by y, then come "c" and "a" at x 10. "d" is last for
    // being a millionth further right, although it is the topmost.
    EXPECT_EQ(order(), "becad");
    EXPECT_EQ(list.get(), kept);
}

TEST(TextItem, NanCoordinatesSortLast)
{
    // NaN compares false with every number, so a plain less-than gives no consistent order. The
    // comparison has to place NaN explicitly.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    LxRef<LxArray> list = LxRef<LxArray>::adopt(new LxArray());
    for (const Piece& piece :
        {Piece {"n1", nan, nan}, Piece {"a", 3, 1}, Piece {"n2", 1, nan}, Piece {"b", 1, 2}}) {
        Lx_TextInfo* item = makeItem(piece);
        list->addObject(item);
        item->release();
    }
    LxExcelSortUtilities::sortInReadingOrder(list.get());
    std::string out;
    for (std::int32_t i = 0; i < list->count(); ++i) {
        out += std::string(static_cast<Lx_TextInfo*>(list->objectAtIndex(i))->text.view()) + " ";
    }
    // "a" and "b" go by y. The other two tie on a NaN y, so x decides: 1 comes before NaN, which
    // puts "n2" ahead of "n1".
    EXPECT_EQ(out, "a b n2 n1 ");
}

TEST(RunProperties, TakeTheItemsFontAndKeepTheRest)
{
    LxExcelRunTextProperty plain;
    EXPECT_EQ(plain.size, 12.0);
    EXPECT_EQ(plain.name.view(), "Times New Roman");

    LxRef<Lx_TextInfo> item
        = LxRef<Lx_TextInfo>::adopt(makeItem({"x", 0, 0, 1, 1, 8.5, 0x102030, true}));
    item->italic = 1;
    item->fourthFlag = 1;
    // The run must take displayFontSize, which stays at 8.5. The 99 would show up in the size
    // check if the wrong field were read.
    item->fontSize = 99.0; // the operand size is not the run's size
    // The result belongs to the pool, so it is not released here and must not be used once the
    // pool is cleaned.
    LxExcelRunTextProperty* run = LxExcelRunTextProperty::runProperties(*item);
    EXPECT_TRUE(run->inPool());
    EXPECT_EQ(run->size, 8.5);
    EXPECT_EQ(run->name.view(), "Arial");
    EXPECT_EQ(run->bold, 1);
    EXPECT_EQ(run->italic, 1);
    EXPECT_EQ(run->extraFlag, 1);
    // The colour 0x102030 has a different value in each part, so swapped channels would be
    // noticed.
    EXPECT_EQ(run->red, 0x10);
    EXPECT_EQ(run->green, 0x20);
    EXPECT_EQ(run->blue, 0x30);
    // The item has set none of these three; they must keep the values a new property object starts
    // with.
    EXPECT_EQ(run->charset, 134);
    EXPECT_EQ(run->family.view(), "3");
    EXPECT_EQ(run->scheme, 2);
    // Comes after the last read of run, since emptying the pool gives up its hold on the object.
    cleanPool();
}

TEST(RunProperties, StyleComparesSizeAndColourFormatAlsoFontAndFamily)
{
    struct Case {
        const char* what;
        Piece other;
        const char* otherFont;
        bool sameStyle;
        bool sameFormat;
    };
    const Piece base {"a", 0, 0, 1, 1, 10.0, 0x336699};
    // Each case changes one thing from the base. Bold affects neither comparison, the font name
    // affects just the format, and size or colour affects both. The size differs by a millionth
    // and the colours by one step, so neither may be compared with a tolerance.
    const Case cases[] = {
        {"identical", base, "Arial", true, true},
        {"bold", {"b", 0, 0, 1, 1, 10.0, 0x336699, true}, "Arial", true, true},
        {"other font", base, "Courier", true, false},
        {"size a hair larger", {"b", 0, 0, 1, 1, 10.000001, 0x336699}, "Arial", false, false},
        {"other blue", {"b", 0, 0, 1, 1, 10.0, 0x33669A}, "Arial", false, false},
        {"other red", {"b", 0, 0, 1, 1, 10.0, 0x346699}, "Arial", false, false},
    };
    LxRef<Lx_TextInfo> first = LxRef<Lx_TextInfo>::adopt(makeItem(base));
    LxExcelRunTextProperty a;
    a.takeFrom(*first);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LxRef<Lx_TextInfo> second = LxRef<Lx_TextInfo>::adopt(makeItem(c.other));
        // makeItem gives every item Arial, so the other font has to be set afterwards.
        second->setFontName(c.otherFont);
        LxExcelRunTextProperty b;
        b.takeFrom(*second);
        EXPECT_EQ(LxExcelRunTextProperty::sameRunStyle(a, b), c.sameStyle);
        // The overload for items must give the same answer as the one for properties taken from
        // them.
        EXPECT_EQ(LxExcelRunTextProperty::sameRunStyle(*first, *second), c.sameStyle);
        EXPECT_EQ(LxExcelRunTextProperty::sameRunFormat(a, b), c.sameFormat);
    }
    // No item field sets the family in these tests, so it is changed directly on the properties.
    // Style ignores the difference, format does not.
    LxExcelRunTextProperty otherFamily;
    otherFamily.takeFrom(*first);
    otherFamily.family.appendCString("1");
    EXPECT_TRUE(LxExcelRunTextProperty::sameRunStyle(a, otherFamily));
    EXPECT_FALSE(LxExcelRunTextProperty::sameRunFormat(a, otherFamily));
}
