/*
 * Checks the style sheet's record lists: what a new sheet contains, how fonts are shared or added,
 * who owns a font that is passed in, and which ids number formats are filed under. Both lookups
 * compare contents, returning the existing record's index or id on a match and appending
 * otherwise. Results therefore depend on what was filed before, and the tests create a new sheet
 * wherever a count has to start afresh.
 */
#include "layout/LxExcelStyle.h"

#include "layout/ExcelFonts.h"
#include "layout/ExcelStyleNumFmt.h"
#include "layout/Excelfills.h"
#include "layout/Excelxf.h"
#include "tests/foundation/TraceRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sw {
namespace {

TEST(LxExcelStyle, StartsWithTheDefaultRecords)
{
    const auto style = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
    EXPECT_EQ(style->numberFormats()->count(), 0);
    EXPECT_EQ(style->fonts()->count(), 1);
    EXPECT_EQ(style->fills()->count(), 2);
    EXPECT_EQ(style->borders()->count(), 1);
    EXPECT_EQ(style->cellStyleFormats()->count(), 1);
    EXPECT_EQ(style->cellFormats()->count(), 1);
    EXPECT_EQ(style->cellStyles()->count(), 0);
    EXPECT_EQ(style->differentialFormats()->count(), 0);
    EXPECT_EQ(style->tableStyles()->count(), 0);
    // One default cell format serves as cell style format and as cell format 0.
    EXPECT_EQ(style->cellStyleFormats()->objectAtIndex(0), style->cellFormats()->objectAtIndex(0));
    // Excel reserves the first two fills, none and gray125, so this one has to stay at index 1.
    // The cast is unchecked and relies on the list holding Excelfills.
    EXPECT_STREQ(static_cast<Excelfills*>(style->fills()->objectAtIndex(1))->patternType()->text(),
        "gray125");
}

// Each changed case alters one property of the default font, so a property left out of the
// comparison would make its case return index 0. Names compare with their case, and sizes without
// a tolerance that would swallow 0.000001.
TEST(LxExcelStyle, FindsAnEqualFontOrAddsTheNewOne)
{
    struct Case {
        const char* name;
        std::function<void(ExcelFonts&)> change;
        bool isNew;
    };
    const std::vector<Case> cases = {
        {"the default font", [](ExcelFonts&) {}, false},
        {"size 12.000001", [](ExcelFonts& f) { f.size = 12.000001; }, true},
        {"other name", [](ExcelFonts& f) { f.setName("Arial"); }, true},
        {"name with another case", [](ExcelFonts& f) { f.setName("times new roman"); }, true},
        {"bold", [](ExcelFonts& f) { f.bold = 1; }, true},
        {"italic", [](ExcelFonts& f) { f.italic = 1; }, true},
        {"red", [](ExcelFonts& f) { f.red = 1; }, true},
        {"green", [](ExcelFonts& f) { f.green = 1; }, true},
        {"blue", [](ExcelFonts& f) { f.blue = 1; }, true},
        {"charset", [](ExcelFonts& f) { f.charset = 0; }, true},
        {"family", [](ExcelFonts& f) { f.family = 2; }, true},
        {"scheme", [](ExcelFonts& f) { f.scheme = 1; }, true},
    };
    // One sheet serves the whole table, so a new font must differ from those of the earlier cases
    // as well as from the default. The count starts at 1 for the default font.
    const auto style = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
    std::int32_t expectedCount = 1;
    for (const Case& each : cases) {
        auto* font = new ExcelFonts();
        each.change(*font);
        const std::int32_t index = style->findOrAddFont(font);
        if (each.isNew) {
            ++expectedCount;
        }
        EXPECT_EQ(index, each.isNew ? expectedCount - 1 : 0) << each.name;
        EXPECT_EQ(style->fonts()->count(), expectedCount) << each.name;
        // Asking again finds the font just added.
        auto* again = new ExcelFonts();
        each.change(*again);
        EXPECT_EQ(style->findOrAddFont(again), index) << each.name;
    }
    EXPECT_EQ(style->fonts()->count(), expectedCount);
}

TEST(LxExcelStyle, FontListTakesOverTheCallersReference)
{
    test::TraceRecorder trace;
    const auto style = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
    auto* added = new ExcelFonts();
    added->size = 9;
    EXPECT_EQ(style->findOrAddFont(added), 1);
    // The list now holds the one reference, so the caller must not release the font.
    EXPECT_EQ(added->retainCount(), 1);
    EXPECT_EQ(style->fontAt(1), added);
    // Drops the messages so far, so that the count below covers the duplicate alone.
    trace.clear();
    auto* duplicate = new ExcelFonts();
    duplicate->size = 9;
    // The call destroys the duplicate and returns the index of the equal font; the pointer is
    // dangling from here on.
    EXPECT_EQ(style->findOrAddFont(duplicate), 1);
    // The duplicate is gone: its name string and the record itself were destroyed.
    EXPECT_EQ(trace.count("14:05:06 [VuZazorarero] LxString ~LxString(Times New Roman)\n"), 1);
}

// The requested id counts only while the list is empty. Later codes get the last id plus one,
// passing over 40: after 38 come 39, 41 and 42, although 1 was requested. A code already filed
// returns its id whatever is requested, and codes must match exactly, so "a", "A" and "a " are
// three formats.
TEST(LxExcelStyle, FilesNumberFormatsUnderConsecutiveIdsSkipping40)
{
    struct Step {
        std::int32_t requested;
        const char* code;
        std::int32_t filedAs;
        std::int32_t count;
    };
    const std::vector<std::vector<Step>> scenarios = {
        {{26, "A", 26, 1}, {8, "B", 27, 2}, {26, "A", 26, 2}, {99, "B", 27, 2}},
        {{38, "x", 38, 1}, {1, "y", 39, 2}, {1, "z", 41, 3}, {1, "w", 42, 4}},
        {{164, "\"?\"#,##0", 164, 1}, {164, "\\$#,##0.00", 165, 2}, {164, "\\$#,##0", 166, 3},
            {164, "\\$#,##0.00", 165, 3}},
        {{164, "a", 164, 1}, {164, "A", 165, 2}, {164, "a ", 166, 3}},
    };
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        // A new sheet for each scenario, because the first id it files sets the start of the
        // numbering.
        const auto style = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
        for (const Step& step : scenarios[s]) {
            EXPECT_EQ(style->registerNumberFormat(step.requested, step.code), step.filedAs)
                << "scenario " << s << ", code " << step.code;
            EXPECT_EQ(style->numberFormats()->count(), step.count) << "scenario " << s;
        }
    }
}

} // namespace
} // namespace sw
