/*
 * Builds the theme and the package relationships as strings and writes such a text to disk behind
 * a byte order mark. Small helpers each return one finished XML fragment, and the scheme functions
 * join them from the inside out until themeText adds the root element. The texts depend on
 * constants alone, so repeated calls give the same result. Nothing is escaped on the way: names,
 * colours and numbers go in as they stand and must already be valid XML.
 */
#include "xlsx/LxExcelTheme.h"

#include "foundation/FileStream.h"
#include "xlsx/LxNamespaces.h"

#include <filesystem>
#include <system_error>

namespace sw {

namespace {

// No line break follows the declaration; the root element is appended directly behind it.
constexpr const char* kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

// One row serves both font groups, so a script cannot be present in one and absent from the other.
struct ScriptFont {
    const char* script;
    const char* heading; // the major font group
    const char* body; // the minor font group
};

// The typeface each script is shown in, in the order the font scheme lists the scripts.
constexpr ScriptFont kScriptFonts[] = {
    {"Jpan", "MS Mincho", "MS Gothic"},
    {"Hang", "Batang", "Malgun Gothic"},
    {"Hans", "SimSun", "SimHei"},
    {"Hant", "MingLiU", "PMingLiU"},
    {"Arab", "Times New Roman", "Arial"},
    {"Hebr", "Times New Roman", "Arial"},
    {"Thai", "Angsana New", "Tahoma"},
    {"Ethi", "Nyala", "Nyala"},
    {"Beng", "Vrinda", "Vrinda"},
    {"Gujr", "Shruti", "Shruti"},
    {"Khmr", "MoolBoran", "DaunPenh"},
    {"Knda", "Tunga", "Tunga"},
    {"Guru", "Raavi", "Raavi"},
    {"Cans", "Euphemia", "Euphemia"},
    {"Cher", "Plantagenet Cherokee", "Plantagenet Cherokee"},
    {"Yiii", "Microsoft Yi Baiti", "Microsoft Yi Baiti"},
    {"Tibt", "Microsoft Himalaya", "Microsoft Himalaya"},
    {"Thaa", "MV Boli", "MV Boli"},
    {"Deva", "Mangal", "Mangal"},
    {"Telu", "Gautami", "Gautami"},
    {"Taml", "Latha", "Latha"},
    {"Syrc", "Estrangelo Edessa", "Estrangelo Edessa"},
    {"Orya", "Kalinga", "Kalinga"},
    {"Mlym", "Kartika", "Kartika"},
    {"Laoo", "DokChampa", "DokChampa"},
    {"Sinh", "Iskoola Pota", "Iskoola Pota"},
    {"Mong", "Mongolian Baiti", "Mongolian Baiti"},
    {"Viet", "Times New Roman", "Arial"},
    {"Uigh", "Microsoft Uighur", "Microsoft Uighur"},
};

// Wraps finished XML, not plain text: value is itself an element and must be well formed.
std::string colour(const char* name, const std::string& value)
{
    return std::string("<a:") + name + ">" + value + "</a:" + name + ">";
}

// The colour is six hex digits, red, green, blue, without a leading number sign.
std::string rgbColour(const char* name, const char* rgb)
{
    return colour(name, std::string("<a:srgbClr val=\"") + rgb + "\"/>");
}

// The first two colours follow the system's text and window colours, with lastClr as the value
// last known; the other ten are fixed. The schema sets the order of all twelve.
std::string colourScheme()
{
    std::string out = "<a:clrScheme name=\"Office\">";
    out += colour("dk1", "<a:sysClr val=\"windowText\" lastClr=\"000000\"/>");
    out += colour("lt1", "<a:sysClr val=\"window\" lastClr=\"FFFFFF\"/>");
    const char* const named[][2] = {{"dk2", "1F497D"}, {"lt2", "EEECE1"}, {"accent1", "4F81BD"},
        {"accent2", "C0504D"}, {"accent3", "9BBB59"}, {"accent4", "8064A2"}, {"accent5", "4BACC6"},
        {"accent6", "F79646"}, {"hlink", "0000FF"}, {"folHlink", "800080"}};
    for (const auto& pair : named) {
        out += rgbColour(pair[0], pair[1]);
    }
    return out + "</a:clrScheme>";
}

// The flag heading selects the column of kScriptFonts: for Jpan, true gives MS Mincho and false
// gives MS Gothic. It must agree with element, since nothing here checks the two against each
// other.
std::string fontGroup(const char* element, const char* latin, bool heading)
{
    std::string out = std::string("<a:") + element + "><a:latin typeface=\"" + latin
        + "\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>";
    for (const ScriptFont& font : kScriptFonts) {
        out += std::string("<a:font script=\"") + font.script + "\" typeface=\""
            + (heading ? font.heading : font.body) + "\"/>";
    }
    return out + "</a:" + element + ">";
}

std::string fontScheme()
{
    return "<a:fontScheme name=\"Office\">" + fontGroup("majorFont", "Cambria", true)
        + fontGroup("minorFont", "Calibri", false) + "</a:fontScheme>";
}

// The placeholder colour with colour transforms, e.g. {"tint", "40000"}.
std::string placeholder(std::initializer_list<std::pair<const char*, const char*>> transforms)
{
    // Without transforms the element closes itself. The placeholder stands for the colour of
    // whatever object uses the style, so one format scheme serves every theme colour.
    if (transforms.size() == 0) {
        return "<a:schemeClr val=\"phClr\"/>";
    }
    std::string out = "<a:schemeClr val=\"phClr\">";
    // Transforms are written in the order given. Their values are thousandths of a percent, so a
    // tint of 40000 is 40%.
    for (const auto& [name, value] : transforms) {
        out += std::string("<a:") + name + " val=\"" + value + "\"/>";
    }
    return out + "</a:schemeClr>";
}

// The position is in thousandths of a percent along the gradient: 40000 lies at 40%, 100000 at the
// end.
std::string stop(const char* position, const std::string& colourText)
{
    return std::string("<a:gs pos=\"") + position + "\">" + colourText + "</a:gs>";
}

std::string solidFill(const std::string& colourText)
{
    return "<a:solidFill>" + colourText + "</a:solidFill>";
}

// A gradient of three stops, lighter or darker towards its end, shaded along a line.
std::string linearGradient(const std::string& first, const std::string& middle,
    const std::string& last, const char* scaled)
{
    // Angles count in 60,000ths of a degree, so 16200000 is 270 degrees.
    return "<a:gradFill rotWithShape=\"1\"><a:gsLst>" + stop("0", first) + stop("40000", middle)
        + stop("100000", last) + "</a:gsLst><a:lin ang=\"16200000\" scaled=\"" + scaled
        + "\"/></a:gradFill>";
}

// Widths are in EMU, 12,700 to the point: 9525 is 0.75 pt, 25400 is 2 pt and 38100 is 3 pt.
std::string line(const char* width, const std::string& colourText)
{
    return std::string("<a:ln w=\"") + width + "\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\">"
        + solidFill(colourText) + "<a:prstDash val=\"solid\"/></a:ln>";
}

// Blur and distance are in EMU and alpha is the opacity, 35000 being 35%. The direction 5400000 is
// 90 degrees, which drops the shadow straight down.
std::string shadow(const char* blur, const char* distance, const char* alpha)
{
    return std::string("<a:effectLst><a:outerShdw blurRad=\"") + blur + "\" dist=\"" + distance
        + "\" dir=\"5400000\" rotWithShape=\"0\"><a:srgbClr val=\"000000\"><a:alpha val=\"" + alpha
        + "\"/></a:srgbClr></a:outerShdw></a:effectLst>";
}

// Shapes pick a style by its position in these lists, and the schema asks for at least three
// entries in each, so entries should be neither removed nor reordered.
std::string formatScheme()
{
    std::string out = "<a:fmtScheme name=\"Office\"><a:fillStyleLst>";
    out += solidFill(placeholder({}));
    out += linearGradient(placeholder({{"tint", "45000"}, {"satMod", "320000"}}),
        placeholder({{"tint", "40000"}, {"satMod", "300000"}}),
        placeholder({{"tint", "20000"}, {"satMod", "330000"}}), "1");
    out += linearGradient(
        placeholder({{"tint", "95000"}, {"shade", "100000"}, {"satMod", "125000"}}),
        placeholder({{"tint", "90000"}, {"shade", "95000"}, {"satMod", "125000"}}),
        placeholder({{"shade", "80000"}, {"satMod", "120000"}}), "0");
    out += "</a:fillStyleLst><a:lnStyleLst>";
    out += line("9525", placeholder({{"shade", "90000"}, {"satMod", "110000"}}));
    out += line("25400", placeholder({}));
    out += line("38100", placeholder({}));
    out += "</a:lnStyleLst><a:effectStyleLst>";
    out += "<a:effectStyle>" + shadow("38000", "19000", "35000") + "</a:effectStyle>";
    out += "<a:effectStyle>" + shadow("40000", "23000", "40000") + "</a:effectStyle>";
    // The third effect repeats the second one's shadow and adds a camera, a light turned by 20
    // degrees (1200000) and a bevel 5 pt wide and 2 pt high.
    out += "<a:effectStyle>" + shadow("40000", "23000", "40000")
        + "<a:scene3d><a:camera prst=\"orthographicFront\"><a:rot lat=\"0\" lon=\"0\" "
          "rev=\"0\"/></a:camera><a:lightRig rig=\"threePt\" dir=\"t\"><a:rot lat=\"0\" "
          "lon=\"0\" rev=\"1200000\"/></a:lightRig></a:scene3d><a:sp3d><a:bevelT w=\"63500\" "
          "h=\"25400\"/></a:sp3d></a:effectStyle>";
    out += "</a:effectStyleLst><a:bgFillStyleLst>";
    out += solidFill(placeholder({}));
    // Spelled out because linearGradient can only end in a straight line, while this one spreads
    // from a focus. The insets left 50% and right 50% leave no width; top -80% and bottom 180%
    // leave no height. The focus is thus a point centred above the shape, 80% of its height over
    // the top edge.
    out += "<a:gradFill rotWithShape=\"1\"><a:gsLst>"
        + stop("0", placeholder({{"tint", "40000"}, {"satMod", "350000"}}))
        + stop("40000", placeholder({{"tint", "45000"}, {"shade", "99000"}, {"satMod", "350000"}}))
        + stop("100000", placeholder({{"shade", "20000"}, {"satMod", "255000"}}))
        + "</a:gsLst><a:path path=\"circle\"><a:fillToRect l=\"50000\" t=\"-80000\" r=\"50000\" "
          "b=\"180000\"/></a:path></a:gradFill>";
    out += linearGradient(placeholder({{"tint", "80000"}, {"satMod", "300000"}}),
        placeholder({{"tint", "60000"}, {"satMod", "250000"}}),
        placeholder({{"shade", "30000"}, {"satMod", "200000"}}), "1");
    return out + "</a:bgFillStyleLst></a:fmtScheme>";
}

} // namespace

// The result lacks the byte order mark, which writeWithByteOrderMark adds. Colours, fonts and
// formats must keep this order inside themeElements.
std::string LxExcelTheme::themeText()
{
    return std::string(kDeclaration) + "<a:theme xmlns:a=\"" + xmlns::kDrawingMain
        + "\" name=\"Office Theme\"><a:themeElements>" + colourScheme() + fontScheme()
        + formatScheme() + "</a:themeElements><a:objectDefaults/><a:extraClrSchemeLst/></a:theme>";
}

std::string LxExcelTheme::packageRelationshipsText()
{
    // The type is a std::string because it is joined at run time; id and target are literals.
    struct Entry {
        const char* id;
        std::string type;
        const char* target;
    };
    // Relationship types come from two namespaces: core properties belong to the package one, the
    // other two to the office one.
    const std::string office = std::string(xmlns::kOfficeRelationships) + "/";
    const std::string package = std::string(xmlns::kPackageRelationships) + "/";
    // Ids need only be unique, and readers find a part by its type, so the descending order has no
    // effect. Targets are relative to the package root.
    const Entry entries[] = {
        {"rId3", office + "extended-properties", "docProps/app.xml"},
        {"rId2", package + "metadata/core-properties", "docProps/core.xml"},
        {"rId1", office + "officeDocument", "xl/workbook.xml"},
    };
    std::string out = std::string(kDeclaration) + "<Relationships xmlns=\""
        + xmlns::kPackageRelationships + "\">";
    for (const Entry& entry : entries) {
        out += std::string("<Relationship Id=\"") + entry.id + "\" Type=\"" + entry.type
            + "\" Target=\"" + entry.target + "\"/>";
    }
    return out + "</Relationships>";
}

IoStatus LxExcelTheme::writeWithByteOrderMark(const std::string& path, std::string_view text)
{
    std::error_code ignored; // a folder that cannot be made shows as a file that cannot open
    // The overload with an error code does not throw on a file system error. A path without a
    // folder part has an empty parent, and the file is then opened in the current folder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::error_code cause;
    FileStream file = FileStream::open(path, "wb", cause);
    // Each step runs only while cause is clear, so the first failure is kept and the text is never
    // written after a failed mark.
    if (!cause) {
        cause = file.write(kByteOrderMark.data(), kByteOrderMark.size());
    }
    if (!cause) {
        cause = file.write(text.data(), text.size());
    }
    // Closing comes before the check and on every path, because buffered bytes may reach the disk
    // only now and fail here. An earlier cause takes precedence over the one from closing.
    const std::error_code closeCause = file.close();
    if (cause || closeCause) {
        return IoError {cause ? cause : closeCause, path};
    }
    return {};
}

} // namespace sw
