#include "convert/PdfPassword.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

TEST(PdfPassword, PdfDocEncodingHoldsLatinLettersAndItsOwnSigns)
{
    const struct {
        const char* utf8;
        std::optional<std::string> bytes;
    } cases[] = {
        {"p\xC3\xA4ssw\xC3\xB6rd", "p\xE4ssw\xF6rd"}, // pässwörd
        {"\xE2\x82\xAC"
         "5",
            "\xA0"
            "5"}, // the euro sign has a byte of its own
        {"\xE2\x80\xA2\xE2\x80\x94", "\x80\x84"}, // bullet, em dash
        {"ascii only", "ascii only"}, {"\xCE\xA9", std::nullopt}, // Greek omega: no byte for it
        {"p\xE4ss", std::nullopt}, // Latin-1 bytes are no UTF-8: tried as given only
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toPdfDocEncoding(c.utf8), c.bytes) << c.utf8;
    }
}

TEST(PdfPassword, SaslPrepComposesMapsSpacesAndDropsWhatStandsForNothing)
{
    const struct {
        const char* utf8;
        std::optional<std::string> prepared;
    } cases[] = {
        {"pa\xCC\x88ssw\x6F\xCC\x88rd", "p\xC3\xA4ssw\xC3\xB6rd"}, // decomposed umlauts
        {"open\xC2\xA0sesame", "open sesame"}, // a no-break space
        {"soft\xC2\xADhyphen", "softhyphen"},
        {"\xE2\x85\xB8", "ix"}, // the small roman numeral nine, a compatibility form
        {"bell\x07", std::nullopt}, // a control character is prohibited
        {"p\xE4ss", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saslPrep(c.utf8), c.prepared) << c.utf8;
    }
}

TEST(PdfPassword, VariantsFollowTheRevisionWithoutRepeats)
{
    const std::string password = "p\xC3\xA4ssw\xC3\xB6rd";
    EXPECT_EQ(passwordVariants(password, 3), std::vector<std::string> {"p\xE4ssw\xF6rd"});
    EXPECT_EQ(passwordVariants(password, 6), std::vector<std::string> {}); // NFC already
    EXPECT_EQ(passwordVariants("pa\xCC\x88ss", 6), std::vector<std::string> {"p\xC3\xA4ss"});
    EXPECT_EQ(passwordVariants("pa\xCC\x88ss", 0).size(), 1U) << "no byte for a lone diaeresis";
    EXPECT_EQ(passwordVariants("plain", 0), std::vector<std::string> {});
}

} // namespace
} // namespace sw
