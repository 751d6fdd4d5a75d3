// The layout analysis and the writers on arbitrary text items: random boxes and sizes (with
// zeros, negatives, huge and non-finite values among them), texts of any bytes (control
// characters, invalid UTF-8), random fonts and colours. Each input is one page of a
// workbook and the same page as CSV text. Besides crashes and undefined behaviour, the
// worksheet and the shared strings must parse as XML.

#include "convert/CapturedString.h"
#include "convert/TextItemFactory.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "fuzz/FuzzEnvironment.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelPageText.h"
#include "xlsx/LxExcelSharedStrings.h"
#include "xlsx/LxExcelStyleWriter.h"
#include "xlsx/LxExcelWorksheetWriter.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

double coordinate(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
        return in.ConsumeFloatingPoint<double>();
    case 1: {
        static const double special[] = {0.0, -0.0, std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 1e6,
            -1e6, 14400.0, 1e300, -1e300, std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::max(), 2147483648.0, -2147483649.0};
        return special[in.ConsumeIntegralInRange<std::size_t>(0, std::size(special) - 1)];
    }
    default: // mostly positions on a page, in half points, so that items share rows
        return in.ConsumeIntegralInRange(-40, 1700) * 0.5;
    }
}

sw::CapturedString record(FuzzedDataProvider& in)
{
    static const char* fonts[] = {"Helvetica", "Arial", "", "Times New Roman", "Courier"};
    sw::CapturedString r;
    r.text = in.ConsumeRandomLengthString(48);
    r.fontName = in.ConsumeBool()
        ? std::string(fonts[in.ConsumeIntegralInRange<std::size_t>(0, std::size(fonts) - 1)])
        : in.ConsumeRandomLengthString(12);
    r.fillRed = in.ConsumeIntegral<std::uint8_t>();
    r.fillGreen = in.ConsumeIntegral<std::uint8_t>();
    r.fillBlue = in.ConsumeIntegral<std::uint8_t>();
    r.bold = in.ConsumeBool();
    r.italic = in.ConsumeBool();
    r.x = coordinate(in);
    r.y = coordinate(in);
    if (in.ConsumeBool()) {
        // As the capture gives them: the em box around the baseline.
        r.fontSize = in.ConsumeIntegralInRange(-4, 40) * 0.5;
        r.displayFontSize = r.fontSize;
        r.width = in.ConsumeIntegralInRange(0, 400) * 0.5;
        r.height = r.displayFontSize * 1.2;
        r.top = r.y - r.displayFontSize;
        r.bottom = r.y + r.displayFontSize * 0.2;
    } else {
        r.fontSize = coordinate(in);
        r.displayFontSize = coordinate(in);
        r.width = coordinate(in);
        r.height = coordinate(in);
        r.top = coordinate(in);
        r.bottom = coordinate(in);
    }
    return r;
}

void requireXml(const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        std::fprintf(stderr, "%s does not parse: %s\n", path.c_str(), document.ErrorStr());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = sw::fuzz::FuzzEnvironment::folder() + "/package/";
    FuzzedDataProvider in(data, size);
    const bool dotGroups = in.ConsumeBool();
    std::vector<sw::CapturedString> records;
    while (in.remaining_bytes() > 0 && records.size() < 3000) {
        records.push_back(record(in));
    }

    {
        const auto manager = sw::LxRef<sw::LxExcelManager>::adopt(new sw::LxExcelManager());
        manager->thousandSeparator = dotGroups ? 1 : 0;
        const auto strings
            = sw::LxRef<sw::LxExcelSharedStrings>::adopt(new sw::LxExcelSharedStrings());
        strings->setPackageFolder(folder);
        if (!strings->begin()) {
            std::abort();
        }
        const auto page = sw::LxRef<sw::LxExcelPage>::adopt(new sw::LxExcelPage());
        page->setUp(folder, manager.get());
        page->setSheetNumber(1);
        sw::TextItemFactory::appendTextItems(records, page->allRunText());
        page->createSheet();
        strings->appendPage(page->stringItems());
        if (!sw::LxExcelWorksheetWriter::writeWorksheet(*page) || !strings->end()
            || !sw::LxExcelStyleWriter::writeStyleSheet(*manager->styleSheet(), folder)) {
            std::abort();
        }
        page->releaseWorkLists();
        requireXml(folder + "xl/worksheets/sheet1.xml");
        requireXml(folder + "xl/sharedStrings.xml");
        requireXml(folder + "xl/styles.xml");

        const auto csvPage = sw::LxRef<sw::LxExcelPage>::adopt(new sw::LxExcelPage());
        csvPage->setUp("", manager.get());
        sw::TextItemFactory::appendTextItems(records, csvPage->allRunText());
        sw::LxExcelPageText::buildPageText(*csvPage);
        csvPage->releaseWorkLists();
    }
    sw::cleanPool();
    return 0;
}
