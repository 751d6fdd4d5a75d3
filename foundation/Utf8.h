#pragma once

// UTF-8: the one place that checks, encodes and decodes it. Everything that takes bytes from
// a PDF and hands them on as text goes through here. Strict UTF-8: shortest forms only, no
// surrogates, nothing above U+10FFFF.

#include <cstddef>
#include <string>
#include <string_view>

namespace sw::utf8 {

// Length (1 to 4) of the valid sequence that starts at text[at], or 0 when none starts there.
std::size_t sequenceLength(std::string_view text, std::size_t at);

bool isValid(std::string_view text);

// Appends code as UTF-8; a surrogate or a value past U+10FFFF, which UTF-8 cannot hold,
// becomes U+FFFD.
void append(std::string& out, char32_t code);

// Each byte read as a Latin-1 character.
std::string fromLatin1(std::string_view bytes);

// The text itself when it is valid UTF-8, else its bytes read as Latin-1: PDF names and
// strings are arbitrary bytes, and this keeps every one of them readable.
std::string fromPdfBytes(std::string_view bytes);

// UTF-16 code units of text; a byte that does not start a valid sequence is read as a
// Latin-1 character, so every input converts.
std::u16string toUtf16(std::string_view text);

// Lenient reading of texts that may be broken, for counting characters: the bytes a lead
// byte claims (1 for ASCII and for a stray continuation byte, 2 to 7 for 0xC0 to 0xFF,
// whether or not the sequence is valid) and whether a byte continues a sequence.
std::size_t claimedLength(unsigned char lead);
bool isContinuation(unsigned char byte);

} // namespace sw::utf8
