#pragma once

// How a document writes its numbers and dates: which mark groups thousands (and so which one
// marks decimals), and whether numeric dates put the day or the month first. The thousands
// choice is a user setting; Automatic leaves it to the document (LxDocumentEvidence). The
// date order is never a setting: only the document settles it.

#include <cstdint>

namespace sw {

enum class ThousandsMode : std::uint8_t {
    // Decided per document from its own numbers; comma when they show nothing.
    Automatic,
    // 1,234.56: commas group thousands, a point marks decimals.
    Comma,
    // 1.234,56: points group thousands, a comma marks decimals.
    Dot,
};

enum class DateOrder : std::uint8_t {
    // 03/04/2026 could be either: such a date stays text.
    Unsettled,
    DayFirst,
    MonthFirst,
};

// What the typing of one cell goes by: a thousands mode that is Comma or Dot, never
// Automatic, and the document's date order. A mode the document decided (Automatic) lets a
// currency amount written the other way be read that way too ("$1,234.50" in a document of
// 1.234,56); a mode the user chose reads every number by it alone (chosen).
struct LxNumberConventions {
    ThousandsMode thousands = ThousandsMode::Comma;
    DateOrder dates = DateOrder::Unsettled;
    bool chosen = false;
};

} // namespace sw
