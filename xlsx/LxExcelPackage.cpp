#include "xlsx/LxExcelPackage.h"

#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "layout/LxExcelManager.h"
#include "xlsx/LxExcelSharedStrings.h"
#include "xlsx/LxExcelTheme.h"
#include "xlsx/LxNumberText.h"
#include "xlsx/LxRelationships.h"
#include "xlsx/LxXMLFileWriter.h"
#include "xlsx/LxZipContainer.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace sw {

namespace {

constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kOfficeRelationships
    = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelationships
    = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kContentTypesNamespace
    = "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr const char* kExtendedProperties
    = "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
constexpr const char* kVariantTypes
    = "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
constexpr const char* kCoreProperties
    = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";

constexpr const char* kWorksheetType = "application/"
                                       "vnd.openxmlformats-officedocument.spreadsheetml."
                                       "worksheet+xml";

std::string sheetText(const char* format, std::int32_t i)
{
    char text[64];
    std::snprintf(text, sizeof text, format, i);
    return text;
}

// A writer on folder + relative, its folders made, its declaration written.
LxXMLFileWriter* openPart(const std::string& folder, const char* relative)
{
    const std::filesystem::path path = LxExcelPackage::folderText(folder) + relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    auto* writer = new LxXMLFileWriter(std::string_view(path.native()));
    writer->startDocument("1.0", "UTF-8", "yes");
    return writer;
}

bool finish(LxXMLFileWriter* writer)
{
    writer->endDocument();
    const bool written = !writer->failed();
    writer->release();
    return written;
}

void textElement(LxXMLFileWriter& writer, const char* name, std::string_view text)
{
    writer.startElement(name);
    writer.addText(text);
    writer.endElement();
}

void emptyElement(LxXMLFileWriter& writer, const char* name,
    std::initializer_list<std::pair<const char*, std::string>> attributes)
{
    writer.startElement(name);
    for (const auto& [attribute, value] : attributes) {
        writer.addAttribute(attribute, value);
    }
    writer.endElement();
}

} // namespace

std::string LxExcelPackage::folderText(const std::string& folder)
{
    return folder.empty() || folder.back() != '/' ? folder + "/" : folder;
}

std::int32_t LxExcelPackage::preparePackage(LxExcelManager& manager,
    LxExcelSharedStrings& sharedStrings, std::int32_t sheetCount, const std::string& packageFolder,
    std::time_t now)
{
    if (sheetCount < 0) {
        return -1;
    }
    // Every part is tried; the first failure's cause is the one worth reporting (after a
    // full disk, the later parts fail only because their folders are missing).
    int firstError = 0;
    const auto step = [&firstError](bool done) {
        if (!done && firstError == 0) {
            firstError = errno;
        }
        return done;
    };
    bool written = step(writeFixedParts(packageFolder));
    written = step(writeContentTypes(packageFolder, sheetCount)) && written;
    written = step(writeAppProperties(packageFolder, sheetCount)) && written;
    written = step(writeCoreProperties(packageFolder, now)) && written;
    written = step(writeWorkbookRelationships(sharedStrings, packageFolder, sheetCount)) && written;
    sharedStrings.setPackageFolder(folderText(packageFolder));
    written = step(writeWorkbookPart(packageFolder, sheetCount)) && written;
    written = step(createSheetFiles(packageFolder, sheetCount)) && written;
    manager.thousandSeparator = 0;
    manager.forceLeft = 0;
    manager.recogniseNumbers = 1;
    manager.sharedStringCount = 0;
    cleanPool();
    if (!written) {
        errno = firstError;
    }
    return written ? sheetCount : -1;
}

bool LxExcelPackage::writeFixedParts(const std::string& packageFolder)
{
    const std::string folder = folderText(packageFolder);
    const bool theme = LxExcelTheme::writeWithByteOrderMark(
        folder + "xl/theme/theme1.xml", LxExcelTheme::themeText());
    // The theme's cause is the one to report; the next write may change errno.
    const int themeError = errno;
    const bool relationships = LxExcelTheme::writeWithByteOrderMark(
        folder + "_rels/.rels", LxExcelTheme::packageRelationshipsText());
    if (!theme) {
        errno = themeError;
    }
    return theme && relationships;
}

bool LxExcelPackage::writeContentTypes(const std::string& packageFolder, std::int32_t sheetCount)
{
    LxXMLFileWriter* writer = openPart(packageFolder, "[Content_Types].xml");
    writer->startElement("Types");
    writer->addAttribute("xmlns", kContentTypesNamespace);
    const char* const defaults[][2] = {{"xml", "application/xml"}, {"jpeg", "image/jpeg"},
        {"png", "image/png"}, {"rels", "application/vnd.openxmlformats-package.relationships+xml"}};
    for (const auto& entry : defaults) {
        emptyElement(*writer, "Default", {{"Extension", entry[0]}, {"ContentType", entry[1]}});
    }
    const char* const overrides[][2] = {
        {"/xl/sharedStrings.xml",
            "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"},
        {"/xl/styles.xml",
            "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"},
        {"/xl/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml"},
        {"/xl/workbook.xml",
            "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"},
        {"/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml"},
        {"/docProps/app.xml",
            "application/vnd.openxmlformats-officedocument.extended-properties+xml"},
    };
    for (const auto& entry : overrides) {
        emptyElement(*writer, "Override", {{"PartName", entry[0]}, {"ContentType", entry[1]}});
    }
    for (std::int32_t i = 1; i <= sheetCount; ++i) {
        emptyElement(*writer, "Override",
            {{"PartName", sheetText("/xl/worksheets/sheet%d.xml", i)},
                {"ContentType", kWorksheetType}});
    }
    return finish(writer);
}

bool LxExcelPackage::writeAppProperties(const std::string& packageFolder, std::int32_t sheetCount)
{
    const std::int32_t sheets = std::max<std::int32_t>(sheetCount, 0);
    LxXMLFileWriter* writer = openPart(packageFolder, "docProps/app.xml");
    writer->startElement("Properties");
    writer->addAttribute("xmlns", kExtendedProperties);
    writer->addAttribute("xmlns:vt", kVariantTypes);
    textElement(*writer, "Application", "Microsoft Excel");
    textElement(*writer, "DocSecurity", "0");
    textElement(*writer, "ScaleCrop", "false");

    writer->startElement("HeadingPairs");
    writer->startElement("vt:vector");
    writer->addAttribute("size", "2");
    writer->addAttribute("baseType", "variant");
    writer->startElement("vt:variant");
    textElement(*writer, "vt:lpstr", "worksheet");
    writer->endElement();
    writer->startElement("vt:variant");
    textElement(*writer, "vt:i4", LxNumberText::decimal(sheets));
    writer->endElement();
    writer->endElement();
    writer->endElement();

    writer->startElement("TitlesOfParts");
    writer->startElement("vt:vector");
    writer->addAttribute("size", LxNumberText::decimal(sheets));
    writer->addAttribute("baseType", "lpstr");
    for (std::int32_t i = 1; i <= sheets; ++i) {
        textElement(*writer, "vt:lpstr", sheetText("Sheet%d", i));
    }
    writer->endElement();
    writer->endElement();

    textElement(*writer, "Manager", "Microsoft");
    textElement(*writer, "Company", "Microsoft");
    textElement(*writer, "LinksUpToDate", "false");
    textElement(*writer, "SharedDoc", "false");
    textElement(*writer, "HyperlinksChanged", "false");
    textElement(*writer, "AppVersion", "12.0000");
    return finish(writer);
}

bool LxExcelPackage::writeCoreProperties(const std::string& packageFolder, std::time_t now)
{
    std::tm utc {};
    char stamp[32] = "1970-01-01T00:00:00Z";
    if (::gmtime_r(&now, &utc) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    }
    LxXMLFileWriter* writer = openPart(packageFolder, "docProps/core.xml");
    writer->startElement("cp:coreProperties");
    writer->addAttribute("xmlns:cp", kCoreProperties);
    writer->addAttribute("xmlns:dc", "http://purl.org/dc/elements/1.1/");
    writer->addAttribute("xmlns:dcterms", "http://purl.org/dc/terms/");
    writer->addAttribute("xmlns:dcmitype", "http://purl.org/dc/dcmitype/");
    writer->addAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    textElement(*writer, "dc:creator", "Unknowed");
    textElement(*writer, "cp:lastModifiedBy", "Sheetwright");
    for (const char* name : {"dcterms:created", "dcterms:modified"}) {
        writer->startElement(name);
        writer->addAttribute("xsi:type", "dcterms:W3CDTF");
        writer->addText(stamp);
        writer->endElement();
    }
    return finish(writer);
}

bool LxExcelPackage::writeWorkbookRelationships(
    LxExcelSharedStrings& sharedStrings, const std::string& packageFolder, std::int32_t sheetCount)
{
    LxArray* list = sharedStrings.workbookRelationships();
    for (std::int32_t i = list->count() - 1; i >= 0; --i) {
        list->removeObjectAtIndex(i);
    }
    const std::string base = std::string(kOfficeRelationships) + "/";
    auto append = [list](const std::string& type, const std::string& target) {
        auto* relationship = new LxRelationships(type, target);
        list->addObject(relationship);
        relationship->release();
    };
    for (std::int32_t i = 1; i <= sheetCount; ++i) {
        append(base + "worksheet", sheetText("worksheets/sheet%d.xml", i));
    }
    append(base + "theme", "theme/theme1.xml");
    append(base + "styles", "styles.xml");
    append(base + "sharedStrings", "sharedStrings.xml");

    LxXMLFileWriter* writer = openPart(packageFolder, "xl/_rels/workbook.xml.rels");
    writer->startElement("Relationships");
    writer->addAttribute("xmlns", kPackageRelationships);
    for (std::int32_t k = 0; k < list->count(); ++k) {
        const auto* relationship = static_cast<const LxRelationships*>(list->objectAtIndex(k));
        writer->startElement("Relationship");
        writer->addAttribute("Id", sheetText("rId%d", k + 1));
        writer->addAttribute("Type", relationship->type().view());
        writer->addAttribute("Target", relationship->target().view());
        writer->endElement();
    }
    return finish(writer);
}

bool LxExcelPackage::writeWorkbookPart(const std::string& packageFolder, std::int32_t sheetCount)
{
    LxXMLFileWriter* writer = openPart(packageFolder, "xl/workbook.xml");
    writer->startElement("workbook");
    writer->addAttribute("xmlns:r", kOfficeRelationships);
    writer->addAttribute("xmlns", kMainNamespace);
    emptyElement(*writer, "fileVersion",
        {{"appName", "xl"}, {"lastEdited", "4"}, {"lowestEdited", "4"}, {"rupBuild", "4506"}});
    emptyElement(*writer, "workbookPr", {{"defaultThemeVersion", "124226"}});
    writer->startElement("bookViews");
    emptyElement(*writer, "workbookView",
        {{"xWindow", "240"}, {"yWindow", "15"}, {"windowWidth", "11670"}, {"windowHeight", "9480"},
            {"activeTab", "0"}});
    writer->endElement();
    writer->startElement("sheets");
    for (std::int32_t i = 1; i <= sheetCount; ++i) {
        emptyElement(*writer, "sheet",
            {{"name", sheetText("Sheet%d", i)}, {"sheetId", LxNumberText::decimal(i)},
                {"r:id", sheetText("rId%d", i)}});
    }
    writer->endElement();
    emptyElement(*writer, "calcPr", {{"calcId", "125725"}});
    return finish(writer);
}

bool LxExcelPackage::createSheetFiles(const std::string& packageFolder, std::int32_t sheetCount)
{
    if (sheetCount < 0) {
        return false;
    }
    const std::string folder = folderText(packageFolder) + "xl/worksheets/";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool created = true;
    for (std::int32_t i = 1; i <= sheetCount; ++i) {
        const std::string path = folder + sheetText("sheet%d.xml", i);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            created = false; // the page's writer tries again later
            continue;
        }
        created = std::fclose(file) == 0 && created;
    }
    return created;
}

std::string LxExcelPackage::packWorkbook(const std::string& packageFolder,
    const std::string& containerFolder, const MoveToFinalName& moveToFinalName)
{
    const std::string container = folderText(containerFolder) + kContainerName;
    if (!LxZipContainer::zipFolder(packageFolder, container)) {
        return {};
    }
    return moveToFinalName ? moveToFinalName(container) : container;
}

} // namespace sw
