#pragma once

#include <string>
#include <string_view>

namespace sw {

// The font name and style flags a captured string carries, derived from the font's name in
// the PDF and its descriptor flags.
struct FontNaming {
    std::string name;
    bool bold = false;
    bool italic = false;

    // Descriptor flag bits that set the style on their own.
    static constexpr int forceBoldFlag = 0x40000;
    static constexpr int italicFlag = 0x40;

    // Drops a subset tag (everything up to the last '+'), sets bold and italic from the flags
    // and from the words "bold" / "italic" anywhere in the name (any case), maps "ArialMT" to
    // "Arial", and cuts a style suffix at the last '-' (Arial-BoldMT becomes Arial). Bytes
    // that are not UTF-8 are read as Latin-1, so the name is always valid UTF-8.
    static FontNaming fromPdf(std::string_view pdfName, int descriptorFlags);
};

} // namespace sw
