#pragma once

// LxExcelTheme: the two fixed texts of every workbook package: the office theme
// (xl/theme/theme1.xml) and the package relationships (_rels/.rels). Each is one line of XML
// behind its own declaration; the files begin with the UTF-8 byte order mark.
//
// The theme has the usual office structure: a colour scheme of twelve colours, a font scheme
// with Cambria for headings and Calibri for the body (each with 29 script typefaces), and a
// format scheme of three fills, three lines, three effects and three background fills.
// Spreadsheet programs read it for the default colours and fonts; our cells carry their own.

#include "foundation/IoResult.h"

#include <string>
#include <string_view>

namespace sw {

class LxExcelTheme {
public:
    // The bytes EF BB BF.
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

    static std::string themeText();
    static std::string packageRelationshipsText();

    // Writes kByteOrderMark and text to path (creating or truncating it, and its folders).
    // Fails when the file cannot be created or written.
    static IoStatus writeWithByteOrderMark(const std::string& path, std::string_view text);
};

} // namespace sw
