/*
 * Rewrites a UTF-8 password into the other byte forms a PDF security handler may keep it in.
 * passwordVariants() picks the conversions by handler revision and filters their results. Both
 * conversions go through UTF-16 and return nullopt when the text is not valid UTF-8 or has no form
 * in their encoding.
 */
#include "convert/PdfPassword.h"

#include "foundation/Utf8.h"

#include <PDFDocEncoding.h>
#include <unicode/usprep.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>

namespace sw {

namespace {

std::optional<std::u16string> utf16Of(std::string_view text)
{
    if (!utf8::isValid(text)) {
        return std::nullopt;
    }
    return utf8::toUtf16(text);
}

struct CloseProfile {
    void operator()(UStringPrepProfile* profile) const { usprep_close(profile); }
};

} // namespace

std::optional<std::string> toPdfDocEncoding(std::string_view password)
{
    const std::optional<std::u16string> units = utf16Of(password);
    if (!units) {
        return std::nullopt;
    }
    std::string bytes;
    for (const char16_t unit : *units) {
        // Byte 0 ends a password; the table's unused bytes map to 0 and never match.
        const Unicode* const begin = pdfDocEncoding + 1;
        const Unicode* const end = pdfDocEncoding + 256;
        // The position in the table is the byte: the euro sign, U+20AC, is found at 0xA0. A
        // character beyond 16 bits arrives as two surrogates, which the table lacks, so the whole
        // password is refused.
        const Unicode* const found = std::find(begin, end, static_cast<Unicode>(unit));
        if (unit == 0 || found == end) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(found - pdfDocEncoding));
    }
    return bytes;
}

std::optional<std::string> saslPrep(std::string_view password)
{
    const std::optional<std::u16string> units = utf16Of(password);
    if (!units) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UStringPrepProfile, CloseProfile> profile(
        usprep_openByType(USPREP_RFC4013_SASLPREP, &status));
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // NFKC may grow a text, never past a few times its length.
    std::u16string prepared(units->size() * 4 + 16, u'\0');
    // Unassigned code points pass, but prohibited characters set a failure status, as would a
    // result too long for the buffer.
    const int32_t length = usprep_prepare(profile.get(), units->data(),
        static_cast<int32_t>(units->size()), prepared.data(), static_cast<int32_t>(prepared.size()),
        USPREP_ALLOW_UNASSIGNED, nullptr, &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    prepared.resize(static_cast<std::size_t>(length));
    // Three bytes per UTF-16 unit are enough: a surrogate pair needs four for its two units.
    std::string text(prepared.size() * 3, '\0');
    int32_t written = 0;
    u_strToUTF8(text.data(), static_cast<int32_t>(text.size()), &written, prepared.data(),
        static_cast<int32_t>(prepared.size()), &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::vector<std::string> passwordVariants(const std::string& password, int revision)
{
    std::vector<std::optional<std::string>> forms;
    // Revision 0 means unknown, so both forms are tried.
    if (revision == 0 || (revision >= 2 && revision <= 4)) {
        forms.push_back(toPdfDocEncoding(password));
    }
    if (revision == 0 || revision >= 5) {
        forms.push_back(saslPrep(password));
    }
    std::vector<std::string> variants;
    for (std::optional<std::string>& form : forms) {
        // For a plain ASCII password such as abc both forms equal the input, so the list comes
        // back empty and the document is not opened a second time.
        if (form && !form->empty() && *form != password
            && std::find(variants.begin(), variants.end(), *form) == variants.end()) {
            variants.push_back(std::move(*form));
        }
    }
    return variants;
}

} // namespace sw
