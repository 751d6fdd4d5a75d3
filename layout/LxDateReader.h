#pragma once

// LxDateReader: the hand-written matcher for the dates a page writes, as whole texts:
//
//   year first    2026-03-01, 2026/3/1, 2026.03.01 (with points, two-digit month and day
//                 only: "2020.1.1" is a version)
//   numeric       15.03.2026, 03/15/2026, 15-03-2026, 3/15/26 (two-digit years after a slash
//                 only: "1.2.30" is a version number more often than a date)
//   month names   14 Mar 2023, 14-Mar-23, 14 March 2023, March 14, 2023, Mar. 14 2023,
//                 14. März 2023 (English names, German names after "14. ")
//
// A numeric date whose first two parts are both 12 or less could be day-month or
// month-day: the document's order decides, and without one it is not a date. A year alone
// is not a date. Dates before 1 March 1900 are not read (spreadsheets count the days of
// 1900 wrongly before then) nor are impossible days (31.04.2026, 29.02.2025).
//
// A date is stored as its serial day number (days since 30 December 1899) and shown through
// a date format that writes it as the page did. Nothing here allocates except the format
// code of a date that was read.

#include "foundation/LxNumberConventions.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sw {

struct LxDateReading {
    bool ok = false;
    std::int32_t serial = 0;
    std::string formatCode;
};

class LxDateReader {
public:
    // Which order a text's numeric date shows on its own.
    enum class Order : std::uint8_t {
        NotANumericDate, // includes year-first dates, which say nothing about the order
        DayFirst, // 15.03.2026: 15 cannot be a month
        MonthFirst, // 03/15/2026
        Either, // 03/04/2026
        SameEitherWay, // 03/03/2026
        Neither, // 13/13/2026, or an impossible day both ways
    };

    static LxDateReading read(std::string_view text, DateOrder order);

    static Order orderShown(std::string_view text);

    // Days since 30 December 1899 of a valid date (proleptic Gregorian calendar).
    static std::int32_t serialDay(int year, int month, int day);
    static bool isValidDate(int year, int month, int day);
};

} // namespace sw
