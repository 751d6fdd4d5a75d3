#pragma once

// The forms a password typed as UTF-8 (a password file, SHEETWRIGHT_PASSWORD, a prompt)
// takes inside an encrypted PDF, tried when its bytes as given do not open the file:
//   revisions 2 to 4 (RC4, AES-128)  PDFDocEncoding, one byte a character ("pässwörd" as
//                                    p E4 s s w F6 r d)
//   revisions 5 and 6 (AES-256)      UTF-8 after SASLprep (RFC 4013): compatibility forms
//                                    composed (NFKC), spaces other than U+0020 made U+0020,
//                                    characters that stand for nothing (a soft hyphen) left out
// A form that cannot hold the password (a character PDFDocEncoding lacks, a character
// SASLprep forbids) is not tried. Nothing here is logged or kept.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

// The forms of password to try after the bytes themselves, for a document of this security
// handler revision (0 when unknown: every form), without repeats or the password itself.
std::vector<std::string> passwordVariants(const std::string& password, int revision);

// password (UTF-8) in PDFDocEncoding; nothing when it is not UTF-8 or holds a character
// PDFDocEncoding has no byte for.
std::optional<std::string> toPdfDocEncoding(std::string_view password);

// password (UTF-8) prepared by SASLprep for a query; nothing when it is not UTF-8 or holds a
// prohibited character.
std::optional<std::string> saslPrep(std::string_view password);

} // namespace sw
