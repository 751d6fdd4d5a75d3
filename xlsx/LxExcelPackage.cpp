/*
 * Writes the parts of a spreadsheet package folder that frame the worksheets, then packs that
 * folder into one container file. preparePackage drives the first half: fixed parts, core
 * properties, the parts that list the sheets, then empty worksheet files. The sheet number i,
 * counted from 1, ties the output together: the file sheet<i>.xml, its content type, its
 * relationship rId<i> and its entry in the workbook part must agree. Failures are gathered with
 * keepFirstFailure, so one bad part does not stop the others. Nothing is kept here between calls;
 * the relationship list and the folder for the string part live in LxExcelSharedStrings.
 * packWorkbook comes last, once the folder's parts are written.
 */
#include "xlsx/LxExcelPackage.h"

#include "foundation/FileStream.h"
#include "foundation/LxArray.h"
#include "foundation/PathText.h"
#include "xlsx/LxExcelSharedStrings.h"
#include "xlsx/LxExcelTheme.h"
#include "xlsx/LxNamespaces.h"
#include "xlsx/LxNumberText.h"
#include "xlsx/LxPartFile.h"
#include "xlsx/LxRelationships.h"
#include "xlsx/LxZipContainer.h"

#include <filesystem>
#include <numeric>
#include <set>
#include <system_error>

namespace sw {

namespace {

// Adjacent literals join into a single content type, which writeContentTypes gives to the
// worksheets.
constexpr const char* kWorksheetType = "application/"
                                       "vnd.openxmlformats-officedocument.spreadsheetml."
                                       "worksheet+xml";

// "<prefix><i><suffix>", as the sheets' names, paths and identifiers are written.
std::string numbered(const char* prefix, std::int32_t i, const char* suffix = "")
{
    return prefix + LxNumberText::decimal(i) + suffix;
}

// relative must not begin with '/', because the folder already gets its trailing slash here.
LxPartFile openPart(const std::string& folder, const char* relative)
{
    return LxPartFile(withTrailingSlash(folder) + relative);
}

void textElement(LxXMLFileWriter& writer, const char* name, std::string_view text)
{
    writer.startElement(name);
    writer.addText(text);
    writer.endElement();
}

// Attributes appear in the order of the list. Values are std::string so that literals and texts
// built on the spot can be mixed in one call; they live until the call returns.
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

// The result runs parallel to pages: names[i - 1] belongs to sheet i, which writeWorkbookPart
// relies on. Pages {3, 3, 5} give "Page 3", "Page 3 (2)" and "Page 5"; a further 3 would try (2),
// find it taken and become "Page 3 (3)".
std::vector<std::string> LxExcelPackage::sheetNames(const std::vector<int>& pages)
{
    std::vector<std::string> names;
    names.reserve(pages.size());
    std::set<std::string> taken;
    for (const int page : pages) {
        std::string name = numbered("Page ", page);
        // A page list never repeats a page; should one, the sheet still needs a name of its
        // own, since a reader refuses a workbook with two sheets of one name.
        for (int copy = 2; taken.count(name) != 0; ++copy) {
            name = numbered("Page ", page) + " (" + LxNumberText::decimal(copy) + ")";
        }
        // The set takes its copy before the move below empties name; the other order would record
        // a moved-from string and later duplicates would go unnoticed.
        taken.insert(name);
        names.push_back(std::move(name));
    }
    return names;
}

IoStatus LxExcelPackage::preparePackage(LxExcelSharedStrings& sharedStrings,
    std::int32_t sheetCount, const std::string& packageFolder, std::time_t now)
{
    // Tested before the cast to size_t, where -1 would turn into an enormous vector size. Zero is
    // allowed and gives an empty page list.
    if (sheetCount < 0) {
        return IoError {std::make_error_code(std::errc::invalid_argument), packageFolder};
    }
    std::vector<int> pages(static_cast<std::size_t>(sheetCount));
    // A sheetCount of 3 fills the list with 1, 2, 3, so the sheets become "Page 1" to "Page 3".
    std::iota(pages.begin(), pages.end(), 1);
    return preparePackage(sharedStrings, pages, packageFolder, now);
}

IoStatus LxExcelPackage::preparePackage(LxExcelSharedStrings& sharedStrings,
    const std::vector<int>& pages, const std::string& packageFolder, std::time_t now)
{
    // Every part is tried; the first failure's cause is the one worth reporting (after a
    // full disk, the later parts fail only because their folders are missing).
    IoStatus written = writeFixedParts(packageFolder);
    written.keepFirstFailure(writeCoreProperties(packageFolder, now));
    written.keepFirstFailure(writeSheetList(sharedStrings, pages, packageFolder));
    // Has to happen before sharedStrings.begin(), which opens its part at the path set here. It is
    // done even when a part above failed, so the path is never left over from an earlier workbook.
    sharedStrings.setPackageFolder(withTrailingSlash(packageFolder));
    written.keepFirstFailure(
        createSheetFiles(packageFolder, static_cast<std::int32_t>(pages.size())));
    return written;
}

// Can be called again for a shorter page list: the relationship list is emptied and refilled, not
// extended, and the worksheet files are not touched. The names are made once and handed to both
// the document properties and the workbook part, so the titles in the two cannot differ.
IoStatus LxExcelPackage::writeSheetList(LxExcelSharedStrings& sharedStrings,
    const std::vector<int>& pages, const std::string& packageFolder)
{
    const std::vector<std::string> names = sheetNames(pages);
    const auto sheetCount = static_cast<std::int32_t>(names.size());
    IoStatus written = writeContentTypes(packageFolder, sheetCount);
    written.keepFirstFailure(writeAppProperties(packageFolder, names));
    written.keepFirstFailure(writeWorkbookRelationships(sharedStrings, packageFolder, sheetCount));
    written.keepFirstFailure(writeWorkbookPart(packageFolder, names));
    return written;
}

// The second text is written even if the first one failed; the status returned is that of the
// first failure.
IoStatus LxExcelPackage::writeFixedParts(const std::string& packageFolder)
{
    const std::string folder = withTrailingSlash(packageFolder);
    IoStatus written = LxExcelTheme::writeWithByteOrderMark(
        folder + "xl/theme/theme1.xml", LxExcelTheme::themeText());
    written.keepFirstFailure(LxExcelTheme::writeWithByteOrderMark(
        folder + "_rels/.rels", LxExcelTheme::packageRelationshipsText()));
    return written;
}

IoStatus LxExcelPackage::writeContentTypes(
    const std::string& packageFolder, std::int32_t sheetCount)
{
    LxPartFile part = openPart(packageFolder, "[Content_Types].xml");
    LxXMLFileWriter& writer = part.writer();
    writer.startElement("Types");
    writer.addAttribute("xmlns", xmlns::kContentTypes);
    // Defaults assign a content type by file extension. Parts that need something more specific
    // than application/xml are named one by one in the overrides below.
    const char* const defaults[][2] = {{"xml", "application/xml"}, {"jpeg", "image/jpeg"},
        {"png", "image/png"}, {"rels", "application/vnd.openxmlformats-package.relationships+xml"}};
    for (const auto& entry : defaults) {
        emptyElement(writer, "Default", {{"Extension", entry[0]}, {"ContentType", entry[1]}});
    }
    // Part names are absolute within the package, hence the leading '/', unlike the relationship
    // targets in writeWorkbookRelationships.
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
        emptyElement(writer, "Override", {{"PartName", entry[0]}, {"ContentType", entry[1]}});
    }
    // The paths must match the files createSheetFiles makes. A count of 2 declares
    // /xl/worksheets/sheet1.xml and sheet2.xml; a count of 0 declares none.
    for (std::int32_t i = 1; i <= sheetCount; ++i) {
        emptyElement(writer, "Override",
            {{"PartName", numbered("/xl/worksheets/sheet", i, ".xml")},
                {"ContentType", kWorksheetType}});
    }
    // The root element Types is still open at this point; finish() ends it. The other part writers
    // of this class leave their root to finish() in the same way.
    return part.finish();
}

IoStatus LxExcelPackage::writeAppProperties(
    const std::string& packageFolder, const std::vector<std::string>& sheetNames)
{
    const auto sheets = static_cast<std::int32_t>(sheetNames.size());
    LxPartFile part = openPart(packageFolder, "docProps/app.xml");
    LxXMLFileWriter& writer = part.writer();
    writer.startElement("Properties");
    writer.addAttribute("xmlns", xmlns::kExtendedProperties);
    writer.addAttribute("xmlns:vt", xmlns::kVariantTypes);
    textElement(writer, "Application", "Microsoft Excel");
    textElement(writer, "DocSecurity", "0");
    textElement(writer, "ScaleCrop", "false");

    // A heading and its count, as two variants. The size of 2 counts these variants and not the
    // sheets, so it stays the same for a workbook of any length.
    writer.startElement("HeadingPairs");
    writer.startElement("vt:vector");
    writer.addAttribute("size", "2");
    writer.addAttribute("baseType", "variant");
    writer.startElement("vt:variant");
    textElement(writer, "vt:lpstr", "worksheet");
    writer.endElement();
    writer.startElement("vt:variant");
    textElement(writer, "vt:i4", LxNumberText::decimal(sheets));
    writer.endElement();
    writer.endElement();
    writer.endElement();

    // One title per sheet, in sheet order. The size attribute must equal the number of strings
    // written below and the count given in HeadingPairs: three sheets mean 3 in both places and
    // three names here.
    writer.startElement("TitlesOfParts");
    writer.startElement("vt:vector");
    writer.addAttribute("size", LxNumberText::decimal(sheets));
    writer.addAttribute("baseType", "lpstr");
    for (const std::string& name : sheetNames) {
        textElement(writer, "vt:lpstr", name);
    }
    writer.endElement();
    writer.endElement();

    textElement(writer, "Manager", "Microsoft");
    textElement(writer, "Company", "Microsoft");
    textElement(writer, "LinksUpToDate", "false");
    textElement(writer, "SharedDoc", "false");
    textElement(writer, "HyperlinksChanged", "false");
    textElement(writer, "AppVersion", "12.0000");
    return part.finish();
}

IoStatus LxExcelPackage::writeCoreProperties(const std::string& packageFolder, std::time_t now)
{
    std::tm utc {};
    // Stays in place as a valid time if now cannot be converted, for instance when its year does
    // not fit into std::tm. A four-digit year takes 20 characters and the terminator; even the
    // longest year an int can hold fits into 32.
    char stamp[32] = "1970-01-01T00:00:00Z";
    // gmtime_r fills the local utc, so threads that write workbooks at the same time do not share
    // a result buffer.
    if (::gmtime_r(&now, &utc) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    }
    LxPartFile part = openPart(packageFolder, "docProps/core.xml");
    LxXMLFileWriter& writer = part.writer();
    writer.startElement("cp:coreProperties");
    writer.addAttribute("xmlns:cp", xmlns::kCoreProperties);
    writer.addAttribute("xmlns:dc", xmlns::kDublinCore);
    writer.addAttribute("xmlns:dcterms", xmlns::kDublinCoreTerms);
    writer.addAttribute("xmlns:dcmitype", xmlns::kDublinCoreTypes);
    writer.addAttribute("xmlns:xsi", xmlns::kSchemaInstance);
    textElement(writer, "dc:creator", "Unknown");
    textElement(writer, "cp:lastModifiedBy", "Sheetwright");
    // Both elements get the same stamp, so a new workbook shows no modification after its
    // creation. The type value is itself a qualified name, which is why the root must declare the
    // dcterms prefix as well as xsi.
    for (const char* name : {"dcterms:created", "dcterms:modified"}) {
        writer.startElement(name);
        writer.addAttribute("xsi:type", "dcterms:W3CDTF");
        writer.addText(stamp);
        writer.endElement();
    }
    return part.finish();
}

// The list's order decides the identifiers: entry k, counted from 0, becomes rId<k + 1>. The
// sheets therefore come first, so that sheet i is rId<i>, as writeWorkbookPart assumes. Two sheets
// give rId1 and rId2, then rId3 for the theme, rId4 for the styles and rId5 for the shared
// strings. Anything new belongs after the sheets.
IoStatus LxExcelPackage::writeWorkbookRelationships(
    LxExcelSharedStrings& sharedStrings, const std::string& packageFolder, std::int32_t sheetCount)
{
    LxArray* list = sharedStrings.workbookRelationships();
    // Entries of an earlier workbook or page list are removed from the back, so the indices still
    // to be visited do not shift.
    for (std::int32_t i = list->count() - 1; i >= 0; --i) {
        list->removeObjectAtIndex(i);
    }
    const std::string base = std::string(xmlns::kOfficeRelationships) + "/";
    auto append = [list](const std::string& type, const std::string& target) {
        auto* relationship = new LxRelationships(type, target);
        list->addObject(relationship);
        // Gives up the reference from new; the list's own reference keeps the object alive from
        // here on.
        relationship->release();
    };
    for (std::int32_t i = 1; i <= sheetCount; ++i) {
        // Targets are relative to the folder of the workbook part, xl/, so that folder is not
        // repeated in them.
        append(base + "worksheet", numbered("worksheets/sheet", i, ".xml"));
    }
    append(base + "theme", "theme/theme1.xml");
    append(base + "styles", "styles.xml");
    append(base + "sharedStrings", "sharedStrings.xml");

    LxPartFile part = openPart(packageFolder, "xl/_rels/workbook.xml.rels");
    LxXMLFileWriter& writer = part.writer();
    writer.startElement("Relationships");
    writer.addAttribute("xmlns", xmlns::kPackageRelationships);
    for (std::int32_t k = 0; k < list->count(); ++k) {
        const auto* relationship = static_cast<const LxRelationships*>(list->objectAtIndex(k));
        writer.startElement("Relationship");
        writer.addAttribute("Id", numbered("rId", k + 1));
        writer.addAttribute("Type", relationship->type().view());
        writer.addAttribute("Target", relationship->target().view());
        writer.endElement();
    }
    return part.finish();
}

IoStatus LxExcelPackage::writeWorkbookPart(
    const std::string& packageFolder, const std::vector<std::string>& sheetNames)
{
    const auto sheetCount = static_cast<std::int32_t>(sheetNames.size());
    LxPartFile part = openPart(packageFolder, "xl/workbook.xml");
    LxXMLFileWriter& writer = part.writer();
    writer.startElement("workbook");
    writer.addAttribute("xmlns:r", xmlns::kOfficeRelationships);
    writer.addAttribute("xmlns", xmlns::kSpreadsheetMain);
    emptyElement(writer, "fileVersion",
        {{"appName", "xl"}, {"lastEdited", "4"}, {"lowestEdited", "4"}, {"rupBuild", "4506"}});
    emptyElement(writer, "workbookPr", {{"defaultThemeVersion", "124226"}});
    writer.startElement("bookViews");
    // activeTab counts from 0, so the first sheet is the one shown when the workbook opens.
    emptyElement(writer, "workbookView",
        {{"xWindow", "240"}, {"yWindow", "15"}, {"windowWidth", "11670"}, {"windowHeight", "9480"},
            {"activeTab", "0"}});
    writer.endElement();
    writer.startElement("sheets");
    // For i = 2 this writes the name sheetNames[1], the sheetId 2 and the reference rId2, which
    // the relationships part resolves to worksheets/sheet2.xml.
    for (std::int32_t i = 1; i <= sheetCount; ++i) {
        emptyElement(writer, "sheet",
            {{"name", sheetNames[static_cast<std::size_t>(i - 1)]},
                {"sheetId", LxNumberText::decimal(i)}, {"r:id", numbered("rId", i)}});
    }
    writer.endElement();
    emptyElement(writer, "calcPr", {{"calcId", "125725"}});
    return part.finish();
}

IoStatus LxExcelPackage::createSheetFiles(const std::string& packageFolder, std::int32_t sheetCount)
{
    const std::string folder = withTrailingSlash(packageFolder) + "xl/worksheets/";
    // A negative count is reported instead of passing as a loop that makes no files; 0 succeeds
    // and still makes the folder.
    if (sheetCount < 0) {
        return IoError {std::make_error_code(std::errc::invalid_argument), folder};
    }
    std::error_code ignored; // a folder that cannot be made shows as files that cannot open
    std::filesystem::create_directories(folder, ignored);
    IoStatus created;
    for (std::int32_t i = 1; i <= sheetCount; ++i) {
        const std::string path = folder + numbered("sheet", i, ".xml");
        // Declared inside the loop so that one file's failure is not carried over to the next.
        std::error_code cause;
        FileStream file = FileStream::open(path, "wb", cause);
        if (!cause) {
            // Closing can fail too, so its result counts as a failure to create the file. It is
            // only asked for when the file was opened, which keeps the cause from open() intact.
            cause = file.close();
        }
        if (cause) {
            created.keepFirstFailure(IoError {cause, path}); // the page's writer tries again
        }
    }
    return created;
}

IoResult<std::string> LxExcelPackage::packWorkbook(const std::string& packageFolder,
    const std::string& containerFolder, const MoveToFinalName& moveToFinalName,
    const std::vector<std::string>& leaveOut, const LxZipContainer::DeflatedParts& deflated)
{
    const std::string container = withTrailingSlash(containerFolder) + kContainerName;
    // On failure the function returns before moveToFinalName is called, so an incomplete container
    // never gets the workbook's final name.
    if (IoStatus packed = LxZipContainer::zipFolder(packageFolder, container, leaveOut, deflated);
        !packed) {
        return packed.error();
    }
    // Without a function to call, the container keeps its working name and that path is the
    // result; calling an empty std::function would throw.
    if (!moveToFinalName) {
        return container;
    }
    return moveToFinalName(container);
}

} // namespace sw
