/*
 * Finds out whether a cell's text is a number or a date and stores the outcome in the cell.
 * recognise() trims the text, drops most texts by their first byte, then tries the number reader
 * and after it the date reader, so a text that reads as a number is not tried as a date.
 * typeValue() applies the result to the cell and the manager's style sheet.
 */
#include "layout/LxValueTyping.h"

#include "layout/LxCellFormats.h"
#include "layout/LxDateReader.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelManager.h"
#include "layout/LxNumberFormatCode.h"
#include "layout/LxNumberReader.h"
#include "layout/Lx_TextInfo.h"

namespace sw {

namespace {

LxTypedValue::Kind kindOf(const LxNumberShape& shape)
{
    // The order settles overlaps: "$1,234" is a currency amount and "1,234%" a percentage,
    // although both are grouped.
    if (shape.exponent) {
        return LxTypedValue::Scientific;
    }
    if (shape.currencyPlace != LxNumberShape::Place::None) {
        return LxTypedValue::Currency;
    }
    if (shape.percent) {
        return LxTypedValue::Percentage;
    }
    return shape.grouping != LxNumberShape::Grouping::None ? LxTypedValue::GroupedNumber
                                                           : LxTypedValue::PlainNumber;
}

// Whether a text can start a number or a date at all: most texts of a page cannot, and
// leave here.
bool mayBeValue(unsigned char first)
{
    // Letters pass because of currency codes, bytes from 0x80 on because of signs such as the euro
    // or U+2212.
    return (first >= '0' && first <= '9') || (first >= 'A' && first <= 'Z')
        || (first >= 'a' && first <= 'z') || first >= 0x80 || first == '-' || first == '+'
        || first == '(' || first == '.' || first == ',' || first == '$' || first == '?';
}

} // namespace

LxTypedValue LxValueTyping::recognise(std::string_view text, const LxNumberConventions& conventions)
{
    LxTypedValue typed;
    text = LxNumberReader::trimBlanks(text);
    if (text.empty() || !mayBeValue(static_cast<unsigned char>(text.front()))) {
        return typed;
    }
    LxNumberReading number = LxNumberReader::read(text, LxNumberSyntax::of(conventions.thousands));
    // A thousands mode that was chosen is binding and gets no second reading.
    if (!number.ok && !conventions.chosen) {
        const ThousandsMode other = conventions.thousands == ThousandsMode::Dot
            ? ThousandsMode::Comma
            : ThousandsMode::Dot;
        number = LxNumberReader::read(text, LxNumberSyntax::of(other, true));
        // Without a currency the other form is too weak a hint: on a comma page "12,5" is not
        // taken as 12.5, while "12,50 €" is stored as 12.50.
        if (number.shape.currencyPlace == LxNumberShape::Place::None) {
            number.ok = false;
        }
    }
    if (number.ok) {
        typed.kind = kindOf(number.shape);
        // value() is a view into number's own buffer, so it has to be copied into the string
        // before number goes away.
        typed.value = number.value();
        // These are the decimals as written, not those of the stored value: "12.5%" has 1 but is
        // stored as 0.125.
        typed.decimals = number.shape.decimals;
        typed.formatCode = LxNumberFormatCode::forNumber(number.shape);
        return typed;
    }
    LxDateReading date = LxDateReader::read(text, conventions.dates);
    if (date.ok) {
        typed.kind = LxTypedValue::Date;
        typed.value = std::to_string(date.serial);
        typed.formatCode = std::move(date.formatCode);
    }
    return typed;
}

bool LxValueTyping::typeValue(LxExcelManager& manager, const Lx_TextInfo& run, LxExcelCell& cell)
{
    const LxTypedValue typed = recognise(run.text.view(), manager.numberConventions());
    // Leaving here, before the style sheet is used, keeps the cell and the styles unchanged for
    // ordinary text.
    if (typed.kind == LxTypedValue::NotANumber) {
        return false;
    }
    LxExcelStyle& style = *manager.styleSheet();
    cell.setValue(typed.value);
    cell.setType("n");
    // The font comes first because the cell format is looked up with its index.
    cell.styleIndex
        = LxCellFormats::numberCellFormat(style, LxCellFormats::fontIndex(style, run), typed);
    return true;
}

} // namespace sw
