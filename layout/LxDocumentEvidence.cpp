/*
 * Sorts each text into a clue by reading it as a number under both conventions and, when neither
 * reads it, as a date, and keeps four running tallies of the clues. takeTexts() sends a page's
 * texts through clueOf() and, if asked, add(), then lets open() drop the questions the tallies or
 * the setting already answer. open() and conventions() only read the tallies.
 */
#include "layout/LxDocumentEvidence.h"

#include "foundation/LxArray.h"
#include "layout/LxDateReader.h"
#include "layout/LxNumberReader.h"
#include "layout/Lx_TextInfo.h"

namespace sw {

LxDocumentEvidence::Clue LxDocumentEvidence::clueOf(std::string_view text)
{
    text = LxNumberReader::trimBlanks(text);
    if (text.empty() || text.size() > LxNumberReader::kLongestNumberText) {
        return Clue::None;
    }
    const LxNumberReading comma
        = LxNumberReader::read(text, LxNumberSyntax::of(ThousandsMode::Comma, true));
    const LxNumberReading dot
        = LxNumberReader::read(text, LxNumberSyntax::of(ThousandsMode::Dot, true));
    // The number test comes first, so a text that reads as a number either way never reaches the
    // date test.
    if (comma.ok || dot.ok) {
        if (comma.ok != dot.ok) {
            return comma.ok ? Clue::CommaNumber : Clue::DotNumber;
        }
        return comma.value() == dot.value() ? Clue::None : Clue::EitherNumber;
    }
    switch (LxDateReader::orderShown(text)) {
    case LxDateReader::Order::DayFirst:
        return Clue::DayFirstDate;
    case LxDateReader::Order::MonthFirst:
        return Clue::MonthFirstDate;
    case LxDateReader::Order::Either:
        return Clue::EitherDate;
    default:
        return Clue::None;
    }
}

void LxDocumentEvidence::add(Clue clue)
{
    switch (clue) {
    case Clue::CommaNumber:
        ++commaNumbers_;
        break;
    case Clue::DotNumber:
        ++dotNumbers_;
        break;
    case Clue::DayFirstDate:
        ++dayFirstDates_;
        break;
    case Clue::MonthFirstDate:
        ++monthFirstDates_;
        break;
    // The Either clues raise questions but answer none, so they are not counted.
    default:
        break;
    }
}

LxDocumentEvidence::Questions LxDocumentEvidence::takeTexts(
    const LxArray* items, ThousandsMode setting, bool count)
{
    Questions raised;
    for (std::int32_t i = 0; items != nullptr && i < items->count(); ++i) {
        const Clue clue
            = clueOf(static_cast<const Lx_TextInfo*>(items->objectAtIndex(i))->text.view());
        raised.thousands = raised.thousands || clue == Clue::EitherNumber;
        raised.dateOrder = raised.dateOrder || clue == Clue::EitherDate;
        if (count) {
            add(clue);
        }
    }
    // Judged after the whole list is counted: a "1.234" followed by "1.234,56" leaves no thousands
    // question when count is set.
    return open(raised, setting);
}

LxDocumentEvidence::Questions LxDocumentEvidence::open(
    Questions raised, ThousandsMode setting) const
{
    raised.thousands = raised.thousands && setting == ThousandsMode::Automatic && !knowsThousands();
    // Under the dot convention conventions() picks day first by itself, so nothing is left to ask.
    raised.dateOrder = raised.dateOrder && !knowsDateOrder()
        && conventions(setting).thousands != ThousandsMode::Dot;
    return raised;
}

LxNumberConventions LxDocumentEvidence::conventions(ThousandsMode setting) const
{
    LxNumberConventions chosen;
    if (setting == ThousandsMode::Automatic) {
        // An equal count, such as 2 and 2, gives comma.
        chosen.thousands = dotNumbers_ > commaNumbers_ ? ThousandsMode::Dot : ThousandsMode::Comma;
    } else {
        chosen.thousands = setting;
        chosen.chosen = true;
    }
    if (dayFirstDates_ != monthFirstDates_) {
        // On a tie such as 3 and 3 neither branch runs, as knowsDateOrder() is true, and dates
        // keeps its default.
        chosen.dates
            = dayFirstDates_ > monthFirstDates_ ? DateOrder::DayFirst : DateOrder::MonthFirst;
    } else if (!knowsDateOrder() && chosen.thousands == ThousandsMode::Dot) {
        chosen.dates = DateOrder::DayFirst;
    }
    return chosen;
}

} // namespace sw
