#include "layout/LxCellFormats.h"

#include "layout/Excelxf.h"
#include "layout/LxExcelStyle.h"

#include <array>
#include <cmath>

namespace sw {

namespace {

constexpr std::string_view kLeft = "left";
constexpr std::string_view kCenter = "center";

} // namespace

std::int32_t LxCellFormats::findOrAddCellFormat(LxExcelStyle& style, std::int32_t fontId,
    std::int32_t numFmtId, std::string_view horizontal, std::string_view vertical,
    bool compareAlignment)
{
    const std::int32_t count = style.cellFormats()->count();
    for (std::int32_t i = 0; i < count; ++i) {
        const Excelxf* format = style.cellFormatAt(i);
        if (format->fontId == fontId && format->numFmtId == numFmtId
            && (!compareAlignment || format->alignment.isSameAlignment(horizontal, vertical))) {
            return i;
        }
    }
    auto* format = new Excelxf();
    format->fontId = fontId;
    format->numFmtId = numFmtId;
    format->applyAlignment = 1;
    format->alignment.setHorizontal(horizontal);
    format->alignment.setVertical(vertical);
    return style.addCellFormat(format);
}

const char* LxCellFormats::horizontalAlignment(double textX, double textWidth, double areaX,
    double areaWidth, std::int32_t columnSpan, bool forceLeft)
{
    if (forceLeft || columnSpan <= 0) {
        return "left";
    }
    if (std::fabs(textX - areaX) < kEdgeTolerance) {
        return "left";
    }
    if (std::fabs((textX + textWidth) - (areaX + areaWidth)) < kEdgeTolerance) {
        return "right";
    }
    return "center";
}

std::string LxCellFormats::currencyFormatCode(std::string_view text, std::int32_t decimals)
{
    struct Form {
        std::string_view sign;
        const char* code;
    };
    static constexpr std::array<Form, 4> kForms = {{
        {"?", "\"?\"#,##0"},
        {"\xEF\xBF\xA5", "\"?\"#,##0"},
        {"$", "\\$#,##0"},
        {"\xE2\x82\xAC", "[$\xE2\x82\xAC-2]\\ #,##0"},
    }};
    std::string code;
    for (const Form& form : kForms) {
        if (text.find(form.sign) != std::string_view::npos) {
            code = form.code;
            break;
        }
    }
    if (decimals > 0) {
        code += '.';
        code.append(static_cast<std::size_t>(decimals), '0');
    }
    return code;
}

std::int32_t LxCellFormats::numberCellFormat(
    LxExcelStyle& style, std::int32_t fontId, const LxTypedValue& typed, std::string_view text)
{
    switch (typed.kind) {
    case LxTypedValue::Percentage:
        return findOrAddCellFormat(style, fontId,
            typed.decimals > 0 ? kDecimalPercentFormat : kWholePercentFormat, kLeft, kCenter, true);
    case LxTypedValue::GroupedNumber:
        return findOrAddCellFormat(style, fontId, kGroupedFormat, kLeft, kCenter, false);
    case LxTypedValue::Currency: {
        const std::int32_t numFmtId = style.registerNumberFormat(
            LxExcelStyle::kFirstCustomNumFmtId, currencyFormatCode(text, typed.decimals));
        return findOrAddCellFormat(style, fontId, numFmtId, kLeft, kCenter, false);
    }
    case LxTypedValue::PlainNumber:
    case LxTypedValue::NotANumber:
        break;
    }
    return findOrAddCellFormat(style, fontId, kGeneralFormat, kLeft, kCenter, true);
}

} // namespace sw
