/*
 * Checks, encodes and converts UTF-8, with sequenceLength() as the single judge of what is valid.
 * isValid() and toUtf16() step through a text by the lengths it returns and differ in how they
 * take a 0: the first gives up, the second reads one byte as Latin-1 and goes on. claimedLength()
 * and isContinuation() stand apart from this and look at one byte without checking any sequence.
 */
#include "foundation/Utf8.h"

namespace sw::utf8 {

// The position must lie inside the text, as the lead byte is read without a check. The lead byte
// fixes the length and the range allowed for the second byte; later bytes need only be
// continuation bytes.
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    const unsigned char lead = bytes[at];
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80; // no overlong forms
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text is refused before
    // its second byte is read.
    if (size - at < length || bytes[at + 1] < low || bytes[at + 1] > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (bytes[at + k] < 0x80 || bytes[at + k] > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool isValid(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

// The lead byte takes the top bits and each further byte six more: U+20AC becomes E2 82 AC.
void append(std::string& out, char32_t code)
{
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        code = 0xFFFD;
    }
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string fromLatin1(std::string_view bytes)
{
    std::string out;
    // A Latin-1 character takes at most two bytes in UTF-8, so out never has to grow.
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        append(out, static_cast<unsigned char>(ch));
    }
    return out;
}

std::string fromPdfBytes(std::string_view bytes)
{
    // The choice is made for the whole text: one invalid byte makes every byte count as Latin-1,
    // including sequences that are valid by themselves.
    return isValid(bytes) ? std::string(bytes) : fromLatin1(bytes);
}

std::u16string toUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for every input, since no sequence gives more units than it has bytes; four bytes
    // give two.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            out.push_back(static_cast<char16_t>(lead)); // Latin-1
            ++i;
            continue;
        }
        // Indexed by sequence length, this masks off the length marker of the lead byte and keeps
        // its payload bits.
        static constexpr unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        char32_t code = lead & leadBits[length];
        for (std::size_t k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (code >= 0x10000) {
            // Splits the 20 bits left after the subtraction into two halves: U+1F600 leaves
            // 0xF600, which gives D83D and DE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

// The result can reach past the end of the text, so a caller that steps by it must check the
// bounds itself.
std::size_t claimedLength(unsigned char lead)
{
    if (lead < 0xC0) {
        return 1; // ASCII, or a stray continuation byte
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    if (lead < 0xF8) {
        return 4;
    }
    if (lead < 0xFC) {
        return 5;
    }
    if (lead < 0xFE) {
        return 6;
    }
    return 7;
}

bool isContinuation(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

} // namespace sw::utf8
