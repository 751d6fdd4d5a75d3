// Placing one page's style records after the records other pages filed meanwhile gives what
// the page's own lookups give against the workbook: the same records in the same order, the
// same index for every cell format the page asked for; or it refuses.
#include "layout/StyleSheetAppends.h"

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "layout/ExcelFonts.h"
#include "layout/Excelxf.h"
#include "layout/LxCellFormats.h"
#include "layout/LxExcelStyle.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace sw {
namespace {

// One style request as the analysis makes them: a text or number cell's format in one of a
// few fonts and number formats (a text cell's wrapping or not), a border on a cell, a
// low-confidence mark.
struct Request {
    enum Kind { Text, Number, Grouped, Border, Mark } kind = Text;
    int font = 0;
    int code = 0;
    int alignment = 0;
    int edges = 0;
    bool wrap = false;
};

const char* const kAlignments[] = {"left", "right", "center"};
const char* const kCodes[] = {"#,##0.00_);(#,##0.00)", "0.0%", "[$$]#,##0", "d-mmm"};

// The cell format index the request gives on style; earlier gives the format a border or
// a mark applies to (the page's last one).
std::int32_t ask(LxExcelStyle& style, const Request& request, std::int32_t earlier)
{
    const auto font = [&] {
        auto* record = new ExcelFonts();
        record->setName(request.font % 2 == 0 ? "Helvetica" : "Times");
        record->size = 9 + request.font / 2;
        return style.findOrAddFont(record);
    };
    switch (request.kind) {
    case Request::Text:
        return LxCellFormats::findOrAddCellFormat(style, font(), LxCellFormats::kGeneralFormat,
            kAlignments[request.alignment], "center", true, request.wrap);
    case Request::Number:
    case Request::Grouped: {
        const std::int32_t id
            = style.registerNumberFormat(LxExcelStyle::kFirstCustomNumFmtId, kCodes[request.code]);
        return LxCellFormats::findOrAddCellFormat(style, font(), id, kAlignments[request.alignment],
            "center", request.kind == Request::Number, false);
    }
    case Request::Border:
        return style.withBorder(earlier,
            style.findOrAddThinBorder((request.edges & 1) != 0, (request.edges & 2) != 0,
                (request.edges & 4) != 0, (request.edges & 8) != 0));
    case Request::Mark:
        return LxCellFormats::lowConfidenceFormat(style, earlier);
    }
    return 0;
}

std::vector<std::int32_t> askAll(LxExcelStyle& style, const std::vector<Request>& requests)
{
    std::vector<std::int32_t> indices;
    std::int32_t last = 0;
    for (const Request& request : requests) {
        last = ask(style, request, last);
        indices.push_back(last);
    }
    return indices;
}

std::vector<Request> randomRequests(std::mt19937& random, int count)
{
    std::vector<Request> requests;
    for (int i = 0; i < count; ++i) {
        Request request;
        request.kind = static_cast<Request::Kind>(random() % 5);
        request.font = static_cast<int>(random() % 4);
        request.code = static_cast<int>(random() % 4);
        request.alignment = static_cast<int>(random() % 3);
        request.edges = static_cast<int>(random() % 16);
        request.wrap = random() % 3 == 0;
        requests.push_back(request);
    }
    return requests;
}

TEST(StyleSheetAppends, PlacedRecordsAreWhatThePagesLookupsGiveAgainstTheWorkbook)
{
    std::mt19937 random(20260104);
    int placed = 0;
    int moved = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        SCOPED_TRACE(trial);
        // The pages before the copy, the pages filed meanwhile, then the page.
        const std::vector<Request> before = randomRequests(random, static_cast<int>(random() % 6));
        const std::vector<Request> meanwhile
            = randomRequests(random, static_cast<int>(random() % 4));
        const std::vector<Request> page
            = randomRequests(random, 1 + static_cast<int>(random() % 5));
        const auto workbook = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
        const auto copy = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
        const auto truth = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
        for (LxExcelStyle* style : {workbook.get(), copy.get(), truth.get()}) {
            askAll(*style, before);
        }
        askAll(*workbook, meanwhile);
        askAll(*truth, meanwhile);
        const std::vector<std::int32_t> expected = askAll(*truth, page);

        const SheetMark base = StyleSheetAppends::markOf(*copy);
        const std::vector<std::int32_t> local = askAll(*copy, page);
        const StyleAppends records = StyleSheetAppends::since(*copy, base);
        const std::optional<StylePlacement> placement
            = StyleSheetAppends::placeAfter(*workbook, base, records);
        if (!placement) {
            continue;
        }
        ++placed;
        moved += StyleSheetAppends::markOf(*workbook) == base ? 0 : 1;
        StyleSheetAppends::append(*workbook, records, *placement);
        EXPECT_EQ(StyleSheetAppends::since(*workbook, {}), StyleSheetAppends::since(*truth, {}));
        std::vector<std::int32_t> got;
        for (const std::int32_t index : local) {
            got.push_back(placement->cellFormat(index));
        }
        EXPECT_EQ(got, expected);
    }
    // Most pages fit, also after other pages' records.
    EXPECT_GT(placed, 2400);
    EXPECT_GT(moved, 1200);
}

TEST(StyleSheetAppends, RecordsOfListsNoAnalysisFillsAreNotCarried)
{
    const auto style = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
    const SheetMark base = StyleSheetAppends::markOf(*style);
    auto* format = new Excelxf();
    style->cellStyles()->addObject(format);
    format->release();
    const StyleAppends records = StyleSheetAppends::since(*style, base);
    EXPECT_TRUE(records.uncarried);
    EXPECT_FALSE(StyleSheetAppends::placeAfter(*style, base, records).has_value());
}

} // namespace
} // namespace sw
