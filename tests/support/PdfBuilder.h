#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sw::test {

// Writes small, valid PDF files for fixtures: any number of pages with content streams
// given as text, and one resource dictionary (fonts, form XObjects) shared by every page
// and every form. Objects 1 to 3 are the catalog, the page tree and the resources; objects
// added by the caller follow in the order they were added.
//
//     PdfBuilder pdf;
//     pdf.addStandardFont("F1", "Helvetica");
//     pdf.addPage("BT /F1 12 Tf 72 700 Td (Hello) Tj ET");
//     pdf.writeTo(dir.file("hello.pdf"));
class PdfBuilder {
public:
    struct Page {
        std::string content;
        std::string mediaBox = "[0 0 612 792]";
        std::string cropBox; // empty: none
        int rotate = 0;
    };

    // Adds an object (what goes between "N 0 obj" and "endobj") and returns its number.
    int addObject(std::string body);
    // Adds a stream object; dictEntries go into its dictionary beside /Length.
    int addStream(std::string_view data, std::string_view dictEntries = {});

    // A ToUnicode CMap stream for one-byte codes; each pair maps a code to UTF-16BE, both
    // in hex: {"01", "006600660069"}. Returns its object number for a /ToUnicode entry.
    int addToUnicodeMap(const std::vector<std::pair<std::string, std::string>>& mappings);

    // Registers a resource in the shared dictionary: category is Font, XObject, Properties,
    // ExtGState, ...; value a whole dictionary ("<< ... >>") or a reference ("7 0 R").
    void addResource(
        const std::string& category, const std::string& name, const std::string& value);
    void addFont(const std::string& name, const std::string& dictionaryOrReference);
    // Extra entries for the catalog (for /OCProperties).
    void setCatalogEntries(std::string entries) { catalogEntries = std::move(entries); }
    // One of the standard 14 fonts by name, not embedded.
    void addStandardFont(const std::string& name, const std::string& baseFont,
        const std::string& encoding = "WinAnsiEncoding");
    // A non-embedded TrueType font whose metrics come from this file alone: every code
    // 0..255 advances by `width` thousandths of an em, the descriptor holds ascent, descent
    // (thousandths) and flags, and extraFontEntries go into the font dictionary (for
    // /ToUnicode, /Encoding overrides). baseFont must not be a standard 14 name, or the
    // reader takes the built-in metrics instead.
    void addMetricFont(const std::string& name, const std::string& baseFont, int width = 500,
        int ascent = 800, int descent = -200, int flags = 32,
        const std::string& extraFontEntries = "/Encoding /WinAnsiEncoding");
    // A form XObject drawing content, registered under name; it uses the shared resources.
    void addForm(const std::string& name, std::string_view content,
        const std::string& matrix = "[1 0 0 1 0 0]", const std::string& bbox = "[0 0 612 792]");

    void addPage(std::string content);
    void addPage(Page page);

    std::string build() const;
    // Writes the file; false when it cannot be written.
    bool writeTo(const std::filesystem::path& path) const;

    // Content-stream pieces that draw, in user space (y upward), each in its own q ... Q:
    // a stroked straight line of the given width; a rectangle's outline; a filled
    // rectangle. colour is a colour operator for the stroke ("0 G", "1 0 0 RG") or the fill
    // ("0 g", "0.9 g").
    static std::string line(
        double x0, double y0, double x1, double y1, double width = 0.5, const char* colour = "0 G");
    static std::string strokedRect(
        double x, double y, double w, double h, double width = 0.5, const char* colour = "0 G");
    static std::string filledRect(
        double x, double y, double w, double h, const char* colour = "0 g");
    // A text object showing text (a literal) with font at size, starting at x, y.
    static std::string text(
        const std::string& font, double size, double x, double y, std::string_view text);

    // A PDF string literal for any bytes: (...) with ( ) \ and control bytes escaped.
    static std::string literal(std::string_view bytes);
    // A PDF hex string: <...>.
    static std::string hex(std::string_view bytes);

private:
    std::vector<std::string> objects; // numbered from 4
    struct Resource {
        std::string category;
        std::string name;
        std::string value;
    };
    std::vector<Resource> resources;
    std::string catalogEntries;
    std::vector<Page> pages;
};

} // namespace sw::test
