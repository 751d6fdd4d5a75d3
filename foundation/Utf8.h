#pragma once

// UTF-8 checks shared by everything that takes bytes from a PDF and hands them on as text.
// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.

#include <cstddef>
#include <string>
#include <string_view>

namespace sw::utf8 {

// Length (1 to 4) of the valid sequence that starts at text[at], or 0 when none starts there.
std::size_t sequenceLength(std::string_view text, std::size_t at);

bool isValid(std::string_view text);

// Each byte read as a Latin-1 character.
std::string fromLatin1(std::string_view bytes);

// The text itself when it is valid UTF-8, else its bytes read as Latin-1: PDF names and
// strings are arbitrary bytes, and this keeps every one of them readable.
std::string fromPdfBytes(std::string_view bytes);

} // namespace sw::utf8
