#include "convert/FontNaming.h"

#include <algorithm>

namespace sw {

namespace {

bool isUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        const unsigned int least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string latin1ToUtf8(std::string_view s)
{
    std::string out;
    out.reserve(s.size() * 2);
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

FontNaming FontNaming::fromPdf(std::string_view pdfName, int descriptorFlags)
{
    FontNaming result;
    std::string name = isUtf8(pdfName) ? std::string(pdfName) : latin1ToUtf8(pdfName);

    const size_t plus = name.rfind('+');
    if (plus != std::string::npos)
        name.erase(0, plus + 1);

    result.bold = (descriptorFlags & forceBoldFlag) != 0;
    result.italic = (descriptorFlags & italicFlag) != 0;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    if (lower.find("bold") != std::string::npos)
        result.bold = true;
    if (lower.find("italic") != std::string::npos)
        result.italic = true;

    if (name == "ArialMT")
        name = "Arial";
    const size_t dash = name.rfind('-');
    if (dash != std::string::npos)
        name.erase(dash);

    result.name = std::move(name);
    return result;
}

} // namespace sw
