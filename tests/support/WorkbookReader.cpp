/*
 * Reads an .xlsx file back into plain structures, taking the parts out of the zip with minizip and
 * parsing them with tinyxml2. readWorkbook loads the shared strings and the styles before the
 * worksheets, because cells refer to both by index. These two parts may be absent, but
 * xl/workbook.xml and one worksheet part per listed sheet must be there. readEntries is
 * independent of this and returns the raw bytes of the entries.
 */
#include "tests/support/WorkbookReader.h"

#include <minizip/unzip.h>
#include <tinyxml2.h>

namespace sw::test {

namespace {

// Makes the named entry the zip's current one, matching the name with case, and replaces data with
// its unpacked bytes. When the entry cannot be found or opened, data keeps its earlier content, so
// callers must look at the result first.
bool readEntry(unzFile zip, const std::string& name, std::string& data)
{
    if (unzLocateFile(zip, name.c_str(), 1) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) {
        return false;
    }
    data.clear();
    char buffer[16384];
    int n = 0;
    // The read gives the number of bytes, 0 at the end of the entry and a negative number on an
    // error.
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        data.append(buffer, static_cast<std::size_t>(n));
    }
    // minizip reports a CRC mismatch only on closing, and only for an entry read to its end, so
    // both conditions are needed to accept the data.
    const bool crcOk = unzCloseCurrentFile(zip) == UNZ_OK;
    return n == 0 && crcOk;
}

// The text of every <t> below element, in document order.
std::string allText(const tinyxml2::XMLElement* element)
{
    // Recursion joins text that is split into formatted runs: an <si> with
    // <r><t>To</t></r><r><t>tal</t></r> gives "Total". An empty <t/> has a null GetText and adds
    // nothing.
    std::string text;
    for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (std::string(child->Name()) == "t") {
            text += child->GetText() ? child->GetText() : "";
        } else {
            text += allText(child);
        }
    }
    return text;
}

// The look of one <xf> in cellXfs. Its position in the list is the number that a cell's s
// attribute holds, so no format may be left out.
struct FormatLook {
    std::string edges; // "LRTB", "" for none
    bool wraps = false;
};

// For each cell format of styles.xml, the edges its border draws and whether it wraps.
std::vector<FormatLook> formatLooks(const std::string& styles)
{
    tinyxml2::XMLDocument doc;
    // Styles that do not parse give an empty list, and then no cell is recorded with a border or
    // as wrapped.
    if (doc.Parse(styles.data(), styles.size()) != tinyxml2::XML_SUCCESS
        || doc.RootElement() == nullptr) {
        return {};
    }
    std::vector<std::string> borders;
    const auto* list = doc.RootElement()->FirstChildElement("borders");
    for (auto* b = list ? list->FirstChildElement("border") : nullptr; b;
         b = b->NextSiblingElement("border")) {
        std::string edges;
        // The fixed order of this list, not the order in the XML, decides the order of the
        // letters, so tests can compare with "LRTB" directly.
        for (const char* edge : {"left", "right", "top", "bottom"}) {
            const auto* e = b->FirstChildElement(edge);
            const char* style = e ? e->Attribute("style") : nullptr;
            if (style != nullptr && std::string(style) != "none") {
                // Turns the first letter into a capital: 'l' of "left" becomes 'L'.
                edges += static_cast<char>(edge[0] - 'a' + 'A');
            }
        }
        borders.push_back(edges);
    }
    std::vector<FormatLook> formats;
    const auto* xfs = doc.RootElement()->FirstChildElement("cellXfs");
    for (auto* xf = xfs ? xfs->FirstChildElement("xf") : nullptr; xf;
         xf = xf->NextSiblingElement("xf")) {
        // A missing borderId means border 0. A negative one becomes a huge number in the cast, so
        // it fails the range check below and shows as "?", like any other index past the list.
        const std::size_t id = static_cast<std::size_t>(xf->IntAttribute("borderId", 0));
        const auto* alignment = xf->FirstChildElement("alignment");
        formats.push_back({id < borders.size() ? borders[id] : "?",
            alignment != nullptr && alignment->BoolAttribute("wrapText", false)});
    }
    return formats;
}

} // namespace

// Goes through the cells in the text order of their references, so when a value occurs twice,
// "A10" is found before "A2". A sheet index past the end gives the same "" as a missing text.
std::string Workbook::find(std::size_t sheet, const std::string& text) const
{
    if (sheet >= sheets.size()) {
        return {};
    }
    for (const auto& [reference, value] : sheets[sheet].values) {
        if (value == text) {
            return reference;
        }
    }
    return {};
}

Workbook readWorkbook(const std::string& path)
{
    Workbook book;
    unzFile zip = unzOpen64(path.c_str());
    if (zip == nullptr) {
        book.error = "not a zip file";
        return book;
    }
    // Closes the zip and returns a copy of the book, with ok still false and whatever was read so
    // far. The handle is gone afterwards, so each caller returns at once.
    const auto fail = [&](const std::string& why) {
        unzClose(zip);
        book.error = why;
        return book;
    };

    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[1024];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0)
            != UNZ_OK) {
            return fail("unreadable entry list");
        }
        book.entries.emplace_back(name);
    }

    std::string data;
    if (readEntry(zip, "xl/sharedStrings.xml", data)) {
        tinyxml2::XMLDocument doc;
        if (doc.Parse(data.data(), data.size()) != tinyxml2::XML_SUCCESS) {
            return fail("sharedStrings.xml is not well-formed");
        }
        const auto* sst = doc.FirstChildElement("sst");
        // The list must keep the order of the <si> elements, empty ones included, since cells name
        // a string by its position.
        for (auto* si = sst ? sst->FirstChildElement("si") : nullptr; si;
             si = si->NextSiblingElement("si")) {
            book.sharedStrings.push_back(allText(si));
        }
    }

    std::vector<FormatLook> looks;
    if (readEntry(zip, "xl/styles.xml", data)) {
        looks = formatLooks(data);
    }

    if (!readEntry(zip, "xl/workbook.xml", data)) {
        return fail("no xl/workbook.xml");
    }
    tinyxml2::XMLDocument workbookXml;
    if (workbookXml.Parse(data.data(), data.size()) != tinyxml2::XML_SUCCESS) {
        return fail("workbook.xml is not well-formed");
    }
    const auto* sheetsXml = workbookXml.RootElement()
        ? workbookXml.RootElement()->FirstChildElement("sheets")
        : nullptr;
    int index = 0;
    for (auto* s = sheetsXml ? sheetsXml->FirstChildElement("sheet") : nullptr; s;
         s = s->NextSiblingElement("sheet")) {
        // The part name comes from the position in the list, counted from 1. Neither sheetId nor
        // r:id is consulted, so the second <sheet> is read from sheet2.xml whatever its ids say.
        ++index;
        WorkbookSheet sheet;
        sheet.name = s->Attribute("name") ? s->Attribute("name") : "";
        const std::string part = "xl/worksheets/sheet" + std::to_string(index) + ".xml";
        if (!readEntry(zip, part, data)) {
            return fail("no " + part);
        }
        tinyxml2::XMLDocument doc;
        if (doc.Parse(data.data(), data.size()) != tinyxml2::XML_SUCCESS) {
            return fail(part + " is not well-formed");
        }
        const auto* root = doc.RootElement();
        const auto* sheetData = root ? root->FirstChildElement("sheetData") : nullptr;
        for (auto* row = sheetData ? sheetData->FirstChildElement("row") : nullptr; row;
             row = row->NextSiblingElement("row")) {
            // Only rows that state a height get an entry, so a test can tell a missing height from
            // a height of 0.
            if (row->Attribute("ht") != nullptr) {
                sheet.rowHeights[row->IntAttribute("r", 0)] = row->DoubleAttribute("ht", 0);
            }
            for (auto* c = row->FirstChildElement("c"); c; c = c->NextSiblingElement("c")) {
                const std::string reference = c->Attribute("r") ? c->Attribute("r") : "";
                const std::string type = c->Attribute("t") ? c->Attribute("t") : "";
                const auto* v = c->FirstChildElement("v");
                std::string value = v && v->GetText() ? v->GetText() : "";
                // For type "s" the <v> text is an index counted from 0: "2" stands for the third
                // shared string. An index past the list shows as "?", and an empty value stays
                // empty.
                if (type == "s" && !value.empty()) {
                    const std::size_t i = std::stoul(value);
                    value = i < book.sharedStrings.size() ? book.sharedStrings[i] : "?";
                }
                sheet.values[reference] = value;
                sheet.types[reference] = type;
                // A cell without an s attribute uses format 0, so it takes on the border and
                // wrapping of the first <xf>.
                const std::size_t format = static_cast<std::size_t>(c->IntAttribute("s", 0));
                // Cells without edges are left out of the map altogether, so looking for a
                // reference in it tells whether the cell has a border.
                if (format < looks.size() && !looks[format].edges.empty()) {
                    sheet.borders[reference] = looks[format].edges;
                }
                if (format < looks.size() && looks[format].wraps) {
                    sheet.wrapped.insert(reference);
                }
            }
        }
        const auto* merges = root ? root->FirstChildElement("mergeCells") : nullptr;
        for (auto* m = merges ? merges->FirstChildElement("mergeCell") : nullptr; m;
             m = m->NextSiblingElement("mergeCell")) {
            sheet.merged.emplace_back(m->Attribute("ref") ? m->Attribute("ref") : "");
        }
        book.sheets.push_back(std::move(sheet));
    }
    unzClose(zip);
    book.ok = true;
    return book;
}

std::vector<std::pair<std::string, std::string>> readEntries(const std::string& path)
{
    std::vector<std::pair<std::string, std::string>> entries;
    unzFile zip = unzOpen64(path.c_str());
    if (zip == nullptr) {
        return entries;
    }
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[1024];
        unz_file_info64 info;
        std::string data;
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
            || !readEntry(zip, name, data)) {
            // One entry that fails drops those already read, so callers never get a partial list.
            // An empty result can therefore also mean that the file did not open or holds no
            // entries.
            entries.clear();
            break;
        }
        entries.emplace_back(name, std::move(data));
    }
    unzClose(zip);
    return entries;
}

} // namespace sw::test
