/*
 * Tests how LxExcelPackage lays out the parts of an .xlsx package on disk. The helpers at the top
 * build the expected XML from a sheet count or a page list, and the tests compare it with the
 * written files character by character, so tabs, line breaks and attribute order all count. The
 * fixture gives a test its own folder and shared strings object, through which the tests also look
 * at the relationship list. Other tests cover sheet names, the UTC time stamp, repeated runs and a
 * folder that cannot be written.
 */
#include "xlsx/LxExcelPackage.h"

#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/xlsx/FileText.h"
#include "xlsx/LxExcelSharedStrings.h"
#include "xlsx/LxExcelTheme.h"
#include "xlsx/LxRelationships.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace sw {
namespace {

using test::TempDir;

// This form has a space before the closing "?>". The fixed parts are expected without that space,
// so their test spells out its own declaration.
const std::string kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)";
const std::string kRelationshipBase
    = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// 14:30:05 UTC on 28 March 2016.
constexpr std::time_t kMarch28 = 1459175405;

// Reads one part as text, by its path relative to the package folder.
std::string part(const TempDir& folder, const std::string& relative)
{
    return test::fileText(folder / relative);
}

// Expected [Content_Types].xml. Only the worksheet overrides at the end depend on the number of
// sheets; everything before them is constant.
std::string contentTypes(int sheets)
{
    const std::string office = "application/vnd.openxmlformats-officedocument.";
    std::string out = kDeclaration
        + "\n<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "\n\t<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "\n\t<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
          "\n\t<Default Extension=\"png\" ContentType=\"image/png\"/>"
          "\n\t<Default Extension=\"rels\" "
          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "\n\t<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\""
        + office + "spreadsheetml.sharedStrings+xml\"/>"
        + "\n\t<Override PartName=\"/xl/styles.xml\" ContentType=\"" + office
        + "spreadsheetml.styles+xml\"/>" + "\n\t<Override PartName=\"/xl/theme/theme1.xml\" "
        + "ContentType=\"" + office + "theme+xml\"/>"
        + "\n\t<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + office
        + "spreadsheetml.sheet.main+xml\"/>"
        + "\n\t<Override PartName=\"/docProps/core.xml\" "
          "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
          "\n\t<Override PartName=\"/docProps/app.xml\" ContentType=\""
        + office + "extended-properties+xml\"/>";
    for (int i = 1; i <= sheets; ++i) {
        out += "\n\t<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i)
            + ".xml\" ContentType=\"" + office + "spreadsheetml.worksheet+xml\"/>";
    }
    return out + "\n</Types>";
}

// Expected docProps/app.xml. The sheet count appears twice, in HeadingPairs and as the size of the
// titles vector, and both must agree with the number of titles: pages 3, 5 and 12 give a count of
// 3 and the titles "Page 3", "Page 5" and "Page 12".
std::string appProperties(const std::vector<int>& pages)
{
    const int sheets = static_cast<int>(pages.size());
    std::string titles;
    for (const int page : pages) {
        titles += "\n\t\t\t<vt:lpstr>Page " + std::to_string(page) + "</vt:lpstr>";
    }
    // With no sheets the vector is expected as one self-closed element, not as an opening and a
    // closing tag.
    const std::string vector = "\n\t\t<vt:vector size=\"" + std::to_string(sheets)
        + "\" baseType=\"lpstr\"" + (sheets == 0 ? "/>" : ">" + titles + "\n\t\t</vt:vector>");
    return kDeclaration
        + "\n<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
          "extended-properties\" xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/"
          "2006/docPropsVTypes\">"
          "\n\t<Application>Microsoft Excel</Application>"
          "\n\t<DocSecurity>0</DocSecurity>"
          "\n\t<ScaleCrop>false</ScaleCrop>"
          "\n\t<HeadingPairs>"
          "\n\t\t<vt:vector size=\"2\" baseType=\"variant\">"
          "\n\t\t\t<vt:variant>\n\t\t\t\t<vt:lpstr>worksheet</vt:lpstr>\n\t\t\t</vt:variant>"
          "\n\t\t\t<vt:variant>\n\t\t\t\t<vt:i4>"
        + std::to_string(sheets)
        + "</vt:i4>\n\t\t\t</vt:variant>"
          "\n\t\t</vt:vector>"
          "\n\t</HeadingPairs>"
          "\n\t<TitlesOfParts>"
        + vector
        + "\n\t</TitlesOfParts>"
          "\n\t<Manager>Microsoft</Manager>"
          "\n\t<Company>Microsoft</Company>"
          "\n\t<LinksUpToDate>false</LinksUpToDate>"
          "\n\t<SharedDoc>false</SharedDoc>"
          "\n\t<HyperlinksChanged>false</HyperlinksChanged>"
          "\n\t<AppVersion>12.0000</AppVersion>"
          "\n</Properties>";
}

// Expected xl/_rels/workbook.xml.rels. The sheets come first, so sheet i has the id rId<i>, which
// workbook() relies on for its r:id values. The three shared parts follow: with 3 sheets the theme
// is rId4, the styles rId5 and the shared strings rId6.
std::string workbookRelationships(int sheets)
{
    std::string out = kDeclaration
        + "\n<Relationships "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    int id = 0;
    // The counter goes up before it is used, so the first id is rId1 and the order of the calls
    // alone decides the numbering.
    auto add = [&](const std::string& type, const std::string& target) {
        out += "\n\t<Relationship Id=\"rId" + std::to_string(++id) + "\" Type=\""
            + kRelationshipBase + type + "\" Target=\"" + target + "\"/>";
    };
    for (int i = 1; i <= sheets; ++i) {
        add("worksheet", "worksheets/sheet" + std::to_string(i) + ".xml");
    }
    add("theme", "theme/theme1.xml");
    add("styles", "styles.xml");
    add("sharedStrings", "sharedStrings.xml");
    return out + "\n</Relationships>";
}

// Expected xl/workbook.xml. The name of a sheet comes from its page, but sheetId and r:id come
// from its position: for pages 3, 5 and 12 the second sheet is "Page 5" with sheetId 2 and rId2.
std::string workbook(const std::vector<int>& pages)
{
    const int sheets = static_cast<int>(pages.size());
    std::string list;
    for (int i = 1; i <= sheets; ++i) {
        const std::string n = std::to_string(i);
        list += "\n\t\t<sheet name=\"Page " + std::to_string(pages[i - 1]) + "\" sheetId=\"" + n
            + "\" r:id=\"rId" + n + "\"/>";
    }
    return kDeclaration
        + "\n<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
          "relationships\" xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
          "\n\t<fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4506\"/>"
          "\n\t<workbookPr defaultThemeVersion=\"124226\"/>"
          "\n\t<bookViews>\n\t\t<workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"11670\" "
          "windowHeight=\"9480\" activeTab=\"0\"/>\n\t</bookViews>"
        + (sheets == 0 ? std::string("\n\t<sheets/>") : "\n\t<sheets>" + list + "\n\t</sheets>")
        + "\n\t<calcPr calcId=\"125725\"/>"
          "\n</workbook>";
}

// GoogleTest makes a new fixture object for each test, so neither files nor relationships carry
// over from one test to the next.
class PackageTest : public ::testing::Test {
protected:
    // Runs after the test body, also when an ASSERT ended it early, and before the members below
    // are destroyed.
    void TearDown() override { cleanPool(); }

    TempDir folder;
    LxRef<LxExcelSharedStrings> strings
        = LxRef<LxExcelSharedStrings>::adopt(new LxExcelSharedStrings());
};

TEST_F(PackageTest, PreparesEveryPartThatDoesNotDependOnThePages)
{
    // Sheets are named after the pages they hold, whichever pages the list selects.
    for (const std::vector<int>& pages : {std::vector<int> {3, 5, 12}, std::vector<int> {}}) {
        // The empty list is the edge case: no worksheet parts and self-closed elements, but the
        // other parts must still be written.
        const int sheets = static_cast<int>(pages.size());
        SCOPED_TRACE(sheets);
        // Each pass gets a new folder but shares the strings object, so the second pass also shows
        // that nothing is left from the first. The local folder string hides the fixture's member
        // of that name.
        TempDir package;
        const std::string folder = package.path().string(); // no trailing '/'
        ASSERT_TRUE(LxExcelPackage::preparePackage(*strings, pages, folder, kMarch28));

        EXPECT_EQ(part(package, "[Content_Types].xml"), contentTypes(sheets));
        EXPECT_EQ(part(package, "docProps/app.xml"), appProperties(pages));
        EXPECT_EQ(part(package, "xl/_rels/workbook.xml.rels"), workbookRelationships(sheets));
        EXPECT_EQ(part(package, "xl/workbook.xml"), workbook(pages));
        // The folder is passed without a trailing '/', and the stored one is expected to have it.
        EXPECT_EQ(strings->packageFolder().view(), folder + "/");
        // The 3 are the theme, the styles and the shared strings: 6 relationships in the first
        // pass, 3 in the second.
        EXPECT_EQ(strings->workbookRelationships()->count(), sheets + 3);
        // Goes one past the last sheet to catch a surplus file: with 3 sheets, sheet4.xml must not
        // exist, and with none, sheet1.xml must not.
        for (int i = 1; i <= sheets + 1; ++i) {
            const std::filesystem::path sheet
                = package / ("xl/worksheets/sheet" + std::to_string(i) + ".xml");
            EXPECT_EQ(std::filesystem::exists(sheet), i <= sheets) << sheet;
            if (i <= sheets) {
                // The preparation only creates the worksheet files; they hold no content yet.
                EXPECT_EQ(std::filesystem::file_size(sheet), 0U);
            }
        }
        for (const char* fixed : {"xl/theme/theme1.xml", "_rels/.rels"}) {
            // With a start position of 0, rfind can match only at the beginning, so this checks
            // that the file starts with the mark.
            EXPECT_EQ(part(package, fixed).rfind(LxExcelTheme::kByteOrderMark, 0), 0U) << fixed;
        }
    }
}

TEST(SheetNames, AreUniqueAndWithinTheSpreadsheetLimit)
{
    // The first sheet of a page keeps the plain name and repeats are numbered from 2, so three
    // times page 7 ends in "(3)". The largest int shows that a long number is not cut.
    const std::vector<std::string> names
        = LxExcelPackage::sheetNames({1, 7, 7, 7, std::numeric_limits<int>::max()});
    EXPECT_EQ(names,
        (std::vector<std::string> {
            "Page 1", "Page 7", "Page 7 (2)", "Page 7 (3)", "Page 2147483647"}));
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    // The smallest int has the longest text, 11 characters with its sign. In the pattern above,
    // its repeat "Page -2147483648 (2)" would take 20 characters. Only the length is checked here.
    for (const std::string& name : LxExcelPackage::sheetNames(
             {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()})) {
        EXPECT_LE(name.size(), LxExcelPackage::kMaxSheetNameLength) << name;
    }
}

TEST_F(PackageTest, CorePropertiesCarryOneTimeInUtc)
{
    // The local zone must not show: the letter Z says UTC.
    const char* previous = std::getenv("TZ");
    // Copied because the text getenv points to may change or go away once setenv replaces the
    // variable.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    // The result is kept and asserted only after the zone is restored, since an ASSERT that
    // returned here would leave the changed zone to later tests in the same process. Shanghai is 8
    // hours ahead of UTC, so a local time would show up as 22:30:05.
    const bool written = LxExcelPackage::writeCoreProperties(folder.path().string(), kMarch28).ok();
    if (previous != nullptr) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    ASSERT_TRUE(written);
    // Created and modified must both come from the time passed in, so the two stamps are equal.
    EXPECT_EQ(part(folder, "docProps/core.xml"),
        kDeclaration
            + "\n<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/"
              "metadata/core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
              "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
              "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
              "\n\t<dc:creator>Unknown</dc:creator>"
              "\n\t<cp:lastModifiedBy>Sheetwright</cp:lastModifiedBy>"
              "\n\t<dcterms:created "
              "xsi:type=\"dcterms:W3CDTF\">2016-03-28T14:30:05Z</dcterms:created>"
              "\n\t<dcterms:modified "
              "xsi:type=\"dcterms:W3CDTF\">2016-03-28T14:30:05Z</dcterms:modified>"
              "\n</cp:coreProperties>");
}

TEST_F(PackageTest, RelationshipsAreRefilledAtEveryStart)
{
    // The second call must replace the list, not add to it. Three sheets give 6 relationships and
    // one sheet gives 4, so a list that kept growing would hold 10.
    ASSERT_TRUE(LxExcelPackage::writeWorkbookRelationships(*strings, folder.path().string(), 3));
    ASSERT_TRUE(LxExcelPackage::writeWorkbookRelationships(*strings, folder.path().string(), 1));
    const LxArray* list = strings->workbookRelationships();
    // An ASSERT, because the element read next has to exist.
    ASSERT_EQ(list->count(), 4);
    // Index 0 is the first worksheet, as the sheets come before the shared parts.
    const auto* first = static_cast<const LxRelationships*>(list->objectAtIndex(0));
    EXPECT_EQ(first->type().view(), kRelationshipBase + "worksheet");
    EXPECT_EQ(first->target().view(), "worksheets/sheet1.xml");
    EXPECT_EQ(first->retainCount(), 1); // the list holds the only reference
    EXPECT_EQ(part(folder, "xl/_rels/workbook.xml.rels"), workbookRelationships(1));
}

TEST_F(PackageTest, TheFixedPartsAreOneWellFormedLineEach)
{
    ASSERT_TRUE(LxExcelPackage::writeFixedParts(folder.path().string()));
    // Both fixed parts are expected to start with the byte order mark and then the declaration,
    // with nothing between them.
    const std::string bom(LxExcelTheme::kByteOrderMark);
    const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
    // The ids run from 3 down to 1 in the file. The comparison is of text, so this order is part
    // of what is expected.
    EXPECT_EQ(part(folder, "_rels/.rels"),
        bom + declaration
            + "<Relationships "
              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId3\" Type=\""
            + kRelationshipBase
            + "extended-properties\" Target=\"docProps/app.xml\"/>"
              "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
              "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
              "<Relationship Id=\"rId1\" Type=\""
            + kRelationshipBase + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");

    const std::string theme = part(folder, "xl/theme/theme1.xml");
    // The theme is compared only at its start and its end, and searched for line breaks in
    // between, rather than spelled out whole.
    ASSERT_EQ(
        theme.rfind(bom + declaration
                + "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                  "name=\"Office Theme\"><a:themeElements><a:clrScheme name=\"Office\">",
            0),
        0U);
    EXPECT_EQ(theme.find('\n'), std::string::npos);
    EXPECT_NE(theme.find("</a:fmtScheme></a:themeElements><a:objectDefaults/>"
                         "<a:extraClrSchemeLst/></a:theme>"),
        std::string::npos);

    // Well-formed, as a reader's parser sees it.
    if (test::haveProgram("xmllint")) {
        // xmllint exits with 0 when a file parses, and runProgram gives -1 if it could not run at
        // all. Where the tool is not on PATH this check is left out and the test can still pass.
        for (const char* fixed : {"xl/theme/theme1.xml", "_rels/.rels"}) {
            EXPECT_EQ(test::runProgram({"xmllint", "--noout", folder / fixed}), 0) << fixed;
        }
    }
}

TEST_F(PackageTest, SheetFilesAreCreatedEmptyAndTruncated)
{
    std::filesystem::create_directories(folder / "xl/worksheets");
    // Only the second file exists beforehand, so one call covers both cases: sheet1.xml is created
    // and sheet2.xml loses its old content.
    folder.write("xl/worksheets/sheet2.xml", "from an earlier run");
    EXPECT_TRUE(LxExcelPackage::createSheetFiles(folder.path().string(), 2));
    EXPECT_EQ(std::filesystem::file_size(folder / "xl/worksheets/sheet1.xml"), 0U);
    EXPECT_EQ(std::filesystem::file_size(folder / "xl/worksheets/sheet2.xml"), 0U);
    // A negative count is refused, while the empty page list in the first test is accepted. The
    // call below takes a count in place of a page list.
    EXPECT_FALSE(LxExcelPackage::createSheetFiles(folder.path().string(), -1));
    EXPECT_FALSE(LxExcelPackage::preparePackage(*strings, -1, folder.path().string()));
}

TEST_F(PackageTest, AFolderThatCannotBeWrittenFailsThePreparation)
{
    // With a regular file in the folder's place, every path below it fails as "not a directory",
    // for root as well, which taking away write permission would not ensure.
    folder.write("blocked", "a file where the package folder should be");
    const IoStatus prepared = LxExcelPackage::preparePackage(*strings, 2, folder / "blocked");
    ASSERT_FALSE(prepared);
    // The first part tried names the cause, not a later part whose folder is merely missing.
    EXPECT_EQ(prepared.error().cause, std::errc::not_a_directory);
    // This expects the theme to be the first part written. A change in the order of the parts
    // changes the path reported here.
    EXPECT_EQ(prepared.error().path, folder / "blocked/xl/theme/theme1.xml");
}

} // namespace
} // namespace sw
