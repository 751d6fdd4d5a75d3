#include "convert/FontNaming.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

TEST(FontNaming, NormalisesNamesAndStyleFlags)
{
    struct Case {
        std::string pdfName;
        int flags;
        const char* name;
        bool bold;
        bool italic;
    };
    constexpr int forceBold = FontNaming::forceBoldFlag;
    constexpr int italic = FontNaming::italicFlag;
    const Case cases[] = {
        {"ABCDEF+ArialMT", 0, "Arial", false, false},
        {"ABCDEF+Arial-BoldMT", 0, "Arial", true, false}, {"Calibri", 0, "Calibri", false, false},
        {"Helvetica-Oblique", 0, "Helvetica", false, false}, // "italic" is not in it
        {"Helvetica-Oblique", italic, "Helvetica", false, true},
        {"TimesNewRomanPS-BoldItalicMT", 0, "TimesNewRomanPS", true, true},
        {"Plain", forceBold, "Plain", true, false},
        {"Plain", forceBold | italic | 32, "Plain", true, true},
        {"Plain", 0x20000, "Plain", false, false}, // neighbouring bits do nothing
        {"ARIALBOLD", 0, "ARIALBOLD", true, false}, // words match in any case
        {"Arial,Bold", 0, "Arial,Bold", true, false},
        {"ArialMT,Italic", 0, "ArialMT,Italic", false, true}, // only the exact ArialMT maps
        {"AB+CD+Font-Bold", 0, "Font", true, false}, // after the last '+'
        {"Bold+Font", 0, "Font", false, false}, // the style words count after the cut
        {"a-b-c", 0, "a-b", false, false}, // cut at the last '-'
        {"-Italic", 0, "", false, true}, {"", 0, "", false, false},
        {"Caf\xE9", 0, "Caf\xC3\xA9", false, false}, // Latin-1 bytes become UTF-8
        {"\xE5\xAE\x8B\xE4\xBD\x93", 0, "\xE5\xAE\x8B\xE4\xBD\x93", false, false}, // UTF-8 kept
    };
    for (const Case& c : cases) {
        const FontNaming result = FontNaming::fromPdf(c.pdfName, c.flags);
        EXPECT_EQ(result.name, c.name) << c.pdfName;
        EXPECT_EQ(result.bold, c.bold) << c.pdfName;
        EXPECT_EQ(result.italic, c.italic) << c.pdfName;
    }
}

} // namespace
} // namespace sw
