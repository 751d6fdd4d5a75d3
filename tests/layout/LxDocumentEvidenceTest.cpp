/*
 * Checks how single texts become clues about a document's number and date conventions, and how the
 * collected clues settle them. clueOf judges a text on its own, add counts its clue, and
 * conventions weighs the counts against the requested thousands mode to give a mode and a date
 * order. The counts build up until clear is called, so each case starts with its own
 * LxDocumentEvidence.
 */
#include "layout/LxDocumentEvidence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sw {
namespace {

using Clue = LxDocumentEvidence::Clue;

// "0.125" counts as a comma number because a thousand group cannot follow a lone zero, which
// leaves the point as decimal mark; "1.234" could be either and stays undecided. "03/03/2026" is
// the same day in both orders and "13/13/2026" is a date in neither, so both give no clue.
TEST(LxDocumentEvidence, ATextCountsForTheConventionItCanOnlyBeReadIn)
{
    const std::vector<std::pair<std::string, Clue>> cases = {
        {"1,234.56", Clue::CommaNumber},
        {"1,234,567", Clue::CommaNumber},
        {"12.50", Clue::CommaNumber},
        {"0.125", Clue::CommaNumber},
        {"$1,234.56", Clue::CommaNumber},
        {"-3.5%", Clue::CommaNumber},
        {"1.234,56", Clue::DotNumber},
        {"1.234.567", Clue::DotNumber},
        {"12,5 %", Clue::DotNumber},
        {"0,5", Clue::DotNumber},
        {"1.234,56 \xE2\x82\xAC", Clue::DotNumber},
        {"1 234,56", Clue::DotNumber},
        // One group of three reads both ways, as different numbers.
        {"1,234", Clue::EitherNumber},
        {"1.234", Clue::EitherNumber},
        {"-1.234", Clue::EitherNumber},
        // Alike both ways, or not a number at all.
        {"1234", Clue::None},
        {"10 000", Clue::None},
        {"45%", Clue::None},
        {"(12)", Clue::None},
        {"Total", Clue::None},
        {"1.2.3", Clue::None},
        {"", Clue::None},
        // Numeric dates: a part above 12 shows the order.
        {"15.03.2026", Clue::DayFirstDate},
        {"03/15/2026", Clue::MonthFirstDate},
        {"03/04/2026", Clue::EitherDate},
        {"03/03/2026", Clue::None},
        {"2026-03-04", Clue::None},
        {"14 Mar 2023", Clue::None},
        {"13/13/2026", Clue::None},
    };
    for (const auto& [text, clue] : cases) {
        EXPECT_EQ(LxDocumentEvidence::clueOf(text), clue) << text;
    }
}

// Dot needs strictly more dot than comma clues; a tie or no clue leaves comma, and an explicit
// setting is not overruled. Date clues are counted separately. Without any deciding one, the dot
// mode stands for day first, but one clue for each order gives Unsettled even in the dot mode.
TEST(LxDocumentEvidence, ConventionsFollowTheMajorityOfClues)
{
    struct Case {
        const char* what;
        // The requested mode and the clues go in; the thousands and dates fields below are the
        // expected answer.
        ThousandsMode setting;
        std::vector<Clue> clues;
        ThousandsMode thousands;
        DateOrder dates;
    };
    const std::vector<Case> cases = {
        {"nothing seen", ThousandsMode::Automatic, {}, ThousandsMode::Comma, DateOrder::Unsettled},
        {"only undecided texts", ThousandsMode::Automatic,
            {Clue::EitherNumber, Clue::EitherDate, Clue::None}, ThousandsMode::Comma,
            DateOrder::Unsettled},
        {"one dot number", ThousandsMode::Automatic, {Clue::DotNumber}, ThousandsMode::Dot,
            DateOrder::DayFirst},
        {"more comma numbers", ThousandsMode::Automatic,
            {Clue::DotNumber, Clue::CommaNumber, Clue::CommaNumber}, ThousandsMode::Comma,
            DateOrder::Unsettled},
        {"a tie", ThousandsMode::Automatic, {Clue::DotNumber, Clue::CommaNumber},
            ThousandsMode::Comma, DateOrder::Unsettled},
        {"an explicit mode stands", ThousandsMode::Comma, {Clue::DotNumber, Clue::DotNumber},
            ThousandsMode::Comma, DateOrder::Unsettled},
        {"the dot mode implies day first", ThousandsMode::Dot, {}, ThousandsMode::Dot,
            DateOrder::DayFirst},
        {"a date overrules the region", ThousandsMode::Dot, {Clue::MonthFirstDate},
            ThousandsMode::Dot, DateOrder::MonthFirst},
        {"more month-first dates", ThousandsMode::Comma,
            {Clue::MonthFirstDate, Clue::DayFirstDate, Clue::MonthFirstDate}, ThousandsMode::Comma,
            DateOrder::MonthFirst},
        {"dates in a tie settle nothing", ThousandsMode::Dot,
            {Clue::MonthFirstDate, Clue::DayFirstDate}, ThousandsMode::Dot, DateOrder::Unsettled},
    };
    for (const Case& each : cases) {
        LxDocumentEvidence evidence;
        for (const Clue clue : each.clues) {
            evidence.add(clue);
        }
        const LxNumberConventions got = evidence.conventions(each.setting);
        EXPECT_EQ(got.thousands, each.thousands) << each.what;
        EXPECT_EQ(got.dates, each.dates) << each.what;
    }
    // If clear left the dot clue in place, Automatic would answer Dot, as in the case "one dot
    // number".
    LxDocumentEvidence evidence;
    evidence.add(Clue::DotNumber);
    evidence.clear();
    EXPECT_EQ(evidence.conventions(ThousandsMode::Automatic).thousands, ThousandsMode::Comma);
}

} // namespace
} // namespace sw
