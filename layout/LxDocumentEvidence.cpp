#include "layout/LxDocumentEvidence.h"

#include "layout/LxDateReader.h"
#include "layout/LxNumberReader.h"

namespace sw {

LxDocumentEvidence::Clue LxDocumentEvidence::clueOf(std::string_view text)
{
    if (text.empty() || text.size() > LxNumberReader::kLongestNumberText) {
        return Clue::None;
    }
    const LxNumberReading comma
        = LxNumberReader::read(text, LxNumberSyntax::of(ThousandsMode::Comma, true));
    const LxNumberReading dot
        = LxNumberReader::read(text, LxNumberSyntax::of(ThousandsMode::Dot, true));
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
    default:
        break;
    }
}

LxNumberConventions LxDocumentEvidence::conventions(ThousandsMode setting) const
{
    LxNumberConventions chosen;
    if (setting == ThousandsMode::Automatic) {
        chosen.thousands = dotNumbers_ > commaNumbers_ ? ThousandsMode::Dot : ThousandsMode::Comma;
    } else {
        chosen.thousands = setting;
    }
    if (dayFirstDates_ != monthFirstDates_) {
        chosen.dates
            = dayFirstDates_ > monthFirstDates_ ? DateOrder::DayFirst : DateOrder::MonthFirst;
    } else if (!knowsDateOrder() && chosen.thousands == ThousandsMode::Dot) {
        chosen.dates = DateOrder::DayFirst;
    }
    return chosen;
}

} // namespace sw
