/*
 * Reduces a PDF font name to a family name and two style flags in one pass, where each step works
 * on what the step before it left.
 */
#include "convert/FontNaming.h"

#include "foundation/Utf8.h"

#include <algorithm>

namespace sw {

FontNaming FontNaming::fromPdf(std::string_view pdfName, int descriptorFlags)
{
    FontNaming result;
    std::string name = utf8::fromPdfBytes(pdfName);

    const size_t plus = name.rfind('+');
    if (plus != std::string::npos) {
        name.erase(0, plus + 1);
    }

    result.bold = (descriptorFlags & forceBoldFlag) != 0;
    result.italic = (descriptorFlags & italicFlag) != 0;
    // Style words are looked for before the suffix is cut, since they often stand in it:
    // "ABCDEF+Arial-BoldMT" is "Arial-BoldMT" here, sets bold, and ends as "Arial".
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    if (lower.find("bold") != std::string::npos) {
        result.bold = true;
    }
    if (lower.find("italic") != std::string::npos) {
        result.italic = true;
    }

    if (name == "ArialMT") {
        name = "Arial";
    }
    const size_t dash = name.rfind('-');
    if (dash != std::string::npos) {
        name.erase(dash);
    }

    result.name = std::move(name);
    return result;
}

} // namespace sw
