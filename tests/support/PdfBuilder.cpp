/*
 * Collects objects, resources and pages, then serialises them into a complete PDF with a
 * cross-reference table. The add methods only store; build() does the numbering of pages, the
 * shared resource dictionary and the byte offsets, and writeTo() saves its result. Caller objects
 * get their numbers when added and pages get theirs in build(), so the two can be added in any
 * order. The static helpers at the end return pieces of content stream and touch no builder state.
 */
#include "tests/support/PdfBuilder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace sw::test {

namespace {
constexpr int firstFreeObject = 4;
}

// The number follows from the position in the list: the first object is 4 + 1 - 1 = 4, the next 5.
// build() keeps these numbers, so a caller can use them in "N 0 R" references straight away.
int PdfBuilder::addObject(std::string body)
{
    objects.push_back(std::move(body));
    return firstFreeObject + static_cast<int>(objects.size()) - 1;
}

int PdfBuilder::addStream(std::string_view data, std::string_view dictEntries)
{
    // /Length counts the data alone, not the line feed put before endstream.
    std::string body = "<< /Length " + std::to_string(data.size());
    if (!dictEntries.empty()) {
        body += " " + std::string(dictEntries);
    }
    body += " >>\nstream\n";
    body += data;
    body += "\nendstream";
    return addObject(std::move(body));
}

int PdfBuilder::addToUnicodeMap(const std::vector<std::pair<std::string, std::string>>& mappings)
{
    std::string cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                       "/CMapName /SheetwrightTest def /CMapType 2 def\n"
                       "1 begincodespacerange <00> <FF> endcodespacerange\n"
        + std::to_string(mappings.size()) + " beginbfchar\n";
    // Both halves are already hex and go in unchanged: {"01", "0041"} becomes "<01> <0041>".
    for (const auto& [code, unicode] : mappings) {
        cmap += "<" + code + "> <" + unicode + ">\n";
    }
    cmap += "endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end";
    return addStream(cmap);
}

void PdfBuilder::addResource(
    const std::string& category, const std::string& name, const std::string& value)
{
    resources.push_back(Resource {category, name, value});
}

void PdfBuilder::addFont(const std::string& name, const std::string& dictionaryOrReference)
{
    addResource("Font", name, dictionaryOrReference);
}

void PdfBuilder::addStandardFont(
    const std::string& name, const std::string& baseFont, const std::string& encoding)
{
    addFont(name,
        "<< /Type /Font /Subtype /Type1 /BaseFont /" + baseFont + " /Encoding /" + encoding
            + " >>");
}

void PdfBuilder::addMetricFont(const std::string& name, const std::string& baseFont, int width,
    int ascent, int descent, int flags, const std::string& extraFontEntries)
{
    // The descriptor comes first because the font dictionary needs its number. One call therefore
    // takes two object numbers, 4 and 5 on a fresh builder.
    const int descriptor = addObject("<< /Type /FontDescriptor /FontName /" + baseFont + " /Flags "
        + std::to_string(flags) + " /FontBBox [0 " + std::to_string(descent) + " 1000 "
        + std::to_string(ascent) + "] /ItalicAngle 0 /Ascent " + std::to_string(ascent)
        + " /Descent " + std::to_string(descent) + " /CapHeight 700 /StemV 80 >>");
    std::string widths = "[";
    // The array needs 256 entries to match /FirstChar 0 and /LastChar 255. Equal widths make
    // positions easy to work out: at width 500 and size 10, five characters advance 5 * 0.5 * 10 =
    // 25 points. The line breaks after every 16 entries only keep lines short.
    for (int code = 0; code < 256; ++code) {
        widths += std::to_string(width) + (code % 16 == 15 ? "\n" : " ");
    }
    widths += "]";
    const int font = addObject("<< /Type /Font /Subtype /TrueType /BaseFont /" + baseFont
        + " /FirstChar 0 /LastChar 255 /Widths " + widths + " /FontDescriptor "
        + std::to_string(descriptor) + " 0 R " + extraFontEntries + " >>");
    addFont(name, std::to_string(font) + " 0 R");
}

void PdfBuilder::addForm(const std::string& name, std::string_view content,
    const std::string& matrix, const std::string& bbox)
{
    // Object 3 is written only by build(), but its number is reserved, so a form can refer to it
    // now and also sees resources added later.
    const int form = addStream(content,
        "/Type /XObject /Subtype /Form /BBox " + bbox + " /Matrix " + matrix + " /Resources 3 0 R");
    addResource("XObject", name, std::to_string(form) + " 0 R");
}

void PdfBuilder::addPage(std::string content)
{
    Page page;
    page.content = std::move(content);
    addPage(std::move(page));
}

void PdfBuilder::addPage(Page page)
{
    pages.push_back(std::move(page));
}

std::string PdfBuilder::build() const
{
    // all[i] holds object i + 1. The first three slots are kept free and filled further down, once
    // their content is known; objects[0] lands in all[3], which is object 4.
    std::vector<std::string> all(objects.size() + 3);
    for (size_t i = 0; i < objects.size(); ++i) {
        all[i + 3] = objects[i];
    }

    // A dictionary should hold each key once, so resources are grouped by category, in order of
    // first use: two fonts and a form give one /Font and one /XObject entry.
    std::vector<std::string> categories;
    for (const Resource& r : resources) {
        if (std::find(categories.begin(), categories.end(), r.category) == categories.end()) {
            categories.push_back(r.category);
        }
    }
    std::string shared = "<< /ProcSet [/PDF /Text]";
    for (const std::string& category : categories) {
        shared += " /" + category + " <<";
        for (const Resource& r : resources) {
            if (r.category == category) {
                shared += " /" + r.name + " " + r.value;
            }
        }
        shared += " >>";
    }
    all[2] = shared + " >>";

    std::string kids;
    for (const Page& page : pages) {
        all.push_back("<< /Length " + std::to_string(page.content.size()) + " >>\nstream\n"
            + page.content + "\nendstream");
        // After the push, the size equals the number of the object just added. Without caller
        // objects, the first page's content is 4 and its dictionary 5.
        const size_t contentNumber = all.size();
        std::string dict = "<< /Type /Page /Parent 2 0 R /MediaBox " + page.mediaBox;
        if (!page.cropBox.empty()) {
            dict += " /CropBox " + page.cropBox;
        }
        if (page.rotate != 0) {
            dict += " /Rotate " + std::to_string(page.rotate);
        }
        dict += " /Resources 3 0 R /Contents " + std::to_string(contentNumber) + " 0 R >>";
        all.push_back(dict);
        kids += " " + std::to_string(all.size()) + " 0 R";
    }
    all[0] = "<< /Type /Catalog /Pages 2 0 R " + catalogEntries + " >>";
    all[1] = "<< /Type /Pages /Kids [" + kids + " ] /Count " + std::to_string(pages.size()) + " >>";

    // The four bytes above 127 in the comment line tell tools that the file is binary.
    std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < all.size(); ++i) {
        // Taken before the object is appended, so the offset points at the first digit of "N 0
        // obj".
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + all[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    // The count includes object 0, the head of the free list: five objects give "0 6" here and
    // /Size 6 in the trailer.
    out += "xref\n0 " + std::to_string(all.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        // Each entry must be exactly 20 bytes, as readers find entries by multiplication. The
        // space before the line feed is the one that makes up the length.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(all.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

bool PdfBuilder::writeTo(const std::filesystem::path& path) const
{
    // Binary mode keeps line feeds from being translated on Windows, which would shift the
    // offsets. If opening fails, the stream stays in its failed state and the result is false.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = build();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

namespace {

// A number as a content stream writes it: up to four decimals, no exponent.
std::string number(double v)
{
    char text[48];
    // The format always prints a decimal point, so stripping zeros stops there at the latest: 100
    // goes from "100.0000" to "100." to "100", and 0.5 stays "0.5". A tiny negative such as
    // -0.00001 ends as "-0" and is turned into "0".
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string out = text;
    while (out.back() == '0') {
        out.pop_back();
    }
    if (out.back() == '.') {
        out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

} // namespace

std::string PdfBuilder::line(
    double x0, double y0, double x1, double y1, double width, const char* colour)
{
    // line(0, 0, 100, 0) with the defaults gives "q 0 G 0.5 w 0 0 m 100 0 l S Q".
    return "q " + std::string(colour) + " " + number(width) + " w " + number(x0) + " " + number(y0)
        + " m " + number(x1) + " " + number(y1) + " l S Q\n";
}

std::string PdfBuilder::strokedRect(
    double x, double y, double w, double h, double width, const char* colour)
{
    return "q " + std::string(colour) + " " + number(width) + " w " + number(x) + " " + number(y)
        + " " + number(w) + " " + number(h) + " re S Q\n";
}

std::string PdfBuilder::filledRect(double x, double y, double w, double h, const char* colour)
{
    return "q " + std::string(colour) + " " + number(x) + " " + number(y) + " " + number(w) + " "
        + number(h) + " re f Q\n";
}

std::string PdfBuilder::text(
    const std::string& font, double size, double x, double y, std::string_view shown)
{
    return "BT /" + font + " " + number(size) + " Tf " + number(x) + " " + number(y) + " Td "
        + literal(shown) + " Tj ET\n";
}

std::string PdfBuilder::literal(std::string_view bytes)
{
    std::string out = "(";
    for (char ch : bytes) {
        // char may be signed; without the cast a byte such as 0xE9 would be negative and print as
        // a longer octal number.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '(' || ch == ')' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c >= 0x7F) {
            char escaped[8];
            // Always three octal digits, so a digit that follows is not read as part of the
            // escape: byte 1 and then '7' gives \0017.
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out + ")";
}

std::string PdfBuilder::hex(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "<";
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // High half first, so 'O' (0x4F) becomes "4F". The unsigned value keeps the index within 0
        // to 15.
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out + ">";
}

} // namespace sw::test
