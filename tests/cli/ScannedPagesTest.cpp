// Scanned pages end to end: a table drawn as text, the same page rendered into an image-only
// PDF (turned a little, or upside down) and the image under a hidden text layer, as scanners
// and OCR programs write it: every version gives the original's cells, the marks of small
// print too (lone digits, ranges with en dashes, decimal points), and a layer the recogniser
// wrote itself is read again. Under --ocr never a scan is left empty, named in a warning, and
// the exit status says so; a hidden layer is read as it is. So is a scan where the OCR engine
// cannot be loaded, the warning saying why.

#include "tests/cli/CliRun.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"

#include "cli/ChildProcess.h"
#include "cli/CommandLine.h"
#include "convert/PdfDocument.h"
#include "convert/WordBoxes.h"
#include "ocr/GreyImage.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace sw;
using namespace sw::test;

namespace {

constexpr double kPageWidth = 612;
constexpr double kPageHeight = 360;
constexpr double kLetter = 7.2; // Courier at 12 points: every letter and space

struct DrawnCell {
    double x;
    double y; // baseline, PDF space
    const char* text;
};

struct DrawnTable {
    const char* font;
    double size;
    std::vector<DrawnCell> cells;
};

// A statement in Courier 12.
const std::vector<DrawnCell>& tableCells()
{
    static const std::vector<DrawnCell> cells = [] {
        std::vector<DrawnCell> all {{50, 320, "Statement March"}};
        const double columns[] = {50, 140, 330, 450};
        const char* rows[][4] = {
            {"Date", "Description", "Amount", "Balance"},
            {"03/01", "Coffee beans", "12.50", "987.50"},
            {"03/02", "Train ticket", "45.00", "942.50"},
            {"03/05", "Office chair", "189.99", "752.51"},
            {"03/09", "Printer paper", "8.25", "744.26"},
        };
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 4; ++c) {
                all.push_back({columns[c], 280.0 - 24.0 * r, rows[r][c]});
            }
        }
        return all;
    }();
    return cells;
}

// Figures in Helvetica 8, what the recogniser reads worst: columns of single digits, ranges
// with en dashes (WinAnsi 0x96), decimal points in small print, lone dashes for "none".
DrawnTable smallPrint()
{
    DrawnTable table {"Helvetica", 8, {{50, 320, "Survey results"}}};
    const double columns[] = {50, 150, 230, 330, 420};
    const char* rows[][5] = {
        {"Region", "Schools", "Range", "Share", "Change"},
        {"North", "4",
            "(1.1\x96"
            "1.2)",
            "7.4", "\x97"},
        {"South", "0",
            "(0.8\x96"
            "1.5)",
            "45.5", "2.1"},
        {"East", "7",
            "(2.0\x96"
            "2.7)",
            "0.6", "\x97"},
        {"West", "1",
            "(1.3\x96"
            "1.9)",
            "99.4", "1.5"},
        {"Total", "12",
            "(1.0\x96"
            "1.8)",
            "4.5", "0.8"},
    };
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 5; ++c) {
            table.cells.push_back({columns[c], 290.0 - 16.0 * r, rows[r][c]});
        }
    }
    return table;
}

std::string number(double value)
{
    std::ostringstream out;
    out.precision(6);
    out << std::fixed << value;
    return out.str();
}

// The table as text: one string per cell.
void writeDrawnTable(
    const std::filesystem::path& path, const DrawnTable& table = {"Courier", 12, tableCells()})
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", table.font);
    std::string content = "BT /F1 " + number(table.size) + " Tf\n";
    for (const DrawnCell& cell : table.cells) {
        content += "1 0 0 1 " + number(cell.x) + " " + number(cell.y) + " Tm "
            + PdfBuilder::literal(cell.text) + " Tj\n";
    }
    content += "ET";
    pdf.addPage({content, "[0 0 612 360]", "", 0});
    ASSERT_TRUE(pdf.writeTo(path));
}

// A ruled table in Courier 12: a full grid, three columns, a header, and cells that wrap
// over two and three lines in their boxes (one line of each is a row of its own without the
// rulings); the last box left empty.
void writeRuledTable(const std::filesystem::path& path)
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Courier");
    const double columns[] = {50, 190, 400, 560};
    // Each row's top and its cells' lines.
    struct Row {
        double top;
        double bottom;
        std::vector<std::vector<const char*>> lines; // per column
    };
    const std::vector<Row> rows {
        {320, 296, {{"Item"}, {"Reason"}, {"Action"}}},
        {296, 236, {{"Clarity"}, {"Not relevant to", "the patients", "asked"}, {"Drop"}}},
        {236, 194, {{"Range", "of answers"}, {"Floor effect"}, {"Rescale"}}},
        {194, 170, {{"Recall"}, {"Too long"}, {}}},
    };
    std::string content;
    for (const Row& row : rows) {
        content += PdfBuilder::line(columns[0], row.top, columns[3], row.top, 1.0);
        for (int c = 0; c < 3; ++c) {
            double baseline = row.top - 16;
            for (const char* text : row.lines[static_cast<std::size_t>(c)]) {
                content += PdfBuilder::text("F1", 12, columns[c] + 6, baseline, text);
                baseline -= 14;
            }
        }
    }
    content += PdfBuilder::line(columns[0], 170, columns[3], 170, 1.0);
    for (const double x : columns) {
        content += PdfBuilder::line(x, 320, x, 170, 1.0);
    }
    pdf.addPage({content, "[0 0 612 360]", "", 0});
    ASSERT_TRUE(pdf.writeTo(path));
}

// A ruled table in Courier 12 with a grey-shaded row, dark enough to turn solid black when
// the page is made black and white.
void writeShadedTable(const std::filesystem::path& path)
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Courier");
    const double columns[] = {50, 210, 370, 530};
    struct Row {
        const char* fill; // null: white
        const char* textColour;
        std::vector<const char*> cells;
    };
    const std::vector<Row> rows {
        {nullptr, "0 g", {"Fund", "Shares", "Change"}},
        {nullptr, "0 g", {"Income", "830", "0.22"}},
        {"0.55 g", "0 g", {"Growth", "1,250", "0.09"}},
        {nullptr, "0 g", {"Total", "2,080", "0.15"}},
    };
    const double top = 320;
    const double height = 28;
    std::string content;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double rowTop = top - height * static_cast<double>(r);
        if (rows[r].fill != nullptr) {
            content += PdfBuilder::filledRect(
                columns[0], rowTop - height, columns[3] - columns[0], height, rows[r].fill);
        }
        for (std::size_t c = 0; c < 3; ++c) {
            content += "q " + std::string(rows[r].textColour) + " "
                + PdfBuilder::text("F1", 12, columns[c] + 8, rowTop - 19, rows[r].cells[c]) + "Q\n";
        }
    }
    for (std::size_t r = 0; r <= rows.size(); ++r) {
        const double y = top - height * static_cast<double>(r);
        content += PdfBuilder::line(columns[0], y, columns[3], y, 1.0);
    }
    for (const double x : columns) {
        content
            += PdfBuilder::line(x, top, x, top - height * static_cast<double>(rows.size()), 1.0);
    }
    pdf.addPage({content, "[0 0 612 360]", "", 0});
    ASSERT_TRUE(pdf.writeTo(path));
}

// Who laid a hidden text layer over a scan's image.
enum class Layer {
    None,
    // A scanner's OCR: each word an invisible string of its own in Courier, with the space
    // after it, where the word stands.
    Scanners,
    // The recogniser's own PDF output (ocrmypdf): each word and its space stretched over the
    // word's letters, in GlyphLessFont; its reading misspells a word here, as a first
    // reading may.
    Recognisers,
};

std::string hiddenLayer(Layer layer)
{
    const bool recognisers = layer == Layer::Recognisers;
    std::string drawn = recognisers ? "BT 3 Tr /F2 12 Tf\n" : "BT 3 Tr /F1 12 Tf\n";
    for (const DrawnCell& cell : tableCells()) {
        const std::string text = cell.text;
        std::size_t begin = 0;
        while (begin < text.size()) {
            std::size_t end = text.find(' ', begin);
            end = end == std::string::npos ? text.size() : end;
            std::string word = text.substr(begin, end - begin);
            if (recognisers) {
                const double letters = static_cast<double>(word.size());
                drawn += number(100 * letters / (letters + 1)) + " Tz ";
                word = word == "Coffee" ? "Coffce" : word;
            }
            drawn += "1 0 0 1 " + number(cell.x + kLetter * static_cast<double>(begin)) + " "
                + number(cell.y) + " Tm " + PdfBuilder::literal(word + " ") + " Tj\n";
            begin = end + 1;
        }
    }
    return drawn + "ET\n";
}

// The drawn table rendered in grey at dpi, put back as the only thing on a page of the same
// size, turned by degrees about the page's middle; with a hidden layer over it when asked.
void writeScan(const std::filesystem::path& drawn, const std::filesystem::path& path,
    double degrees, Layer layer = Layer::None)
{
    PdfDocument document(drawn.string(), "");
    GreyImage image;
    ASSERT_TRUE(document.renderGrey(1, 200, image));
    std::string pixels;
    for (int y = 0; y < image.height; ++y) {
        pixels.append(reinterpret_cast<const char*>(image.pixels.data()) + y * image.stride,
            static_cast<std::size_t>(image.width));
    }
    uLongf size = compressBound(pixels.size());
    std::string packed(size, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(pixels.data()), pixels.size(), 6),
        Z_OK);
    packed.resize(size);

    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Courier");
    pdf.addMetricFont("F2", WordBoxes::kRecognisersFont, 600);
    const int picture = pdf.addStream(packed,
        "/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) + " /Height "
            + std::to_string(image.height)
            + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode");
    pdf.addResource("XObject", "Im0", std::to_string(picture) + " 0 R");
    const double turn = degrees * M_PI / 180.0;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const double w = kPageWidth;
    const double h = kPageHeight;
    const double e = w / 2 - (w / 2 * c - h / 2 * s);
    const double f = h / 2 - (w / 2 * s + h / 2 * c);
    std::string content = "q " + number(w * c) + " " + number(w * s) + " " + number(-h * s) + " "
        + number(h * c) + " " + number(e) + " " + number(f) + " cm /Im0 Do Q\n";
    if (layer != Layer::None) {
        content += hiddenLayer(layer);
    }
    pdf.addPage({content, "[0 0 612 360]", "", 0});
    ASSERT_TRUE(pdf.writeTo(path));
}

// "row,column +rows/+columns: text" of each cell of the file's JSON Lines.
std::set<std::string> cellsOf(const std::string& jsonLines)
{
    std::set<std::string> cells;
    std::istringstream lines(jsonLines);
    std::string line;
    const auto field = [&line](const std::string& name) {
        const std::size_t at = line.find("\"" + name + "\":");
        const std::size_t begin = at + name.size() + 3;
        if (line[begin] == '"') {
            return line.substr(begin + 1, line.find('"', begin + 1) - begin - 1);
        }
        return line.substr(begin, line.find_first_of(",}", begin) - begin);
    };
    while (std::getline(lines, line)) {
        cells.insert(field("row") + "," + field("column") + " +" + field("rowSpan") + "/+"
            + field("columnSpan") + ": " + field("text"));
    }
    return cells;
}

struct Converted {
    CliRun run;
    std::set<std::string> cells;
    std::string json;
};

Converted convertToCells(
    const TempDir& dir, const std::filesystem::path& pdf, std::vector<std::string> options = {})
{
    const std::string out = dir / (pdf.stem().string() + ".jsonl");
    options.insert(options.end(), {"-q", "-f", "json", "-o", out, pdf.string()});
    Converted converted {convert(options), {}, {}};
    converted.json = readFile(out);
    converted.cells = cellsOf(converted.json);
    return converted;
}

// Scans of the drawn page, turned by each of turns, give exactly its cells.
void expectScansGiveItsCells(const TempDir& dir, const std::filesystem::path& drawn,
    const Converted& original, std::initializer_list<double> turns)
{
    for (const double degrees : turns) {
        const std::filesystem::path scan
            = dir.file(drawn.stem().string() + "-scan-" + number(degrees) + ".pdf");
        writeScan(drawn, scan, degrees);
        const Converted read = convertToCells(dir, scan);
        EXPECT_EQ(read.run.code, exitOk) << degrees << ": " << read.run.err;
        EXPECT_EQ(read.cells, original.cells) << degrees << ":\n" << read.json;
    }
}

// Waits until the child has written something, or ended, and reads it.
void pollUntilReadable(ChildProcess& child)
{
    std::vector<pollfd> fds;
    child.addPollFds(fds);
    ::poll(fds.data(), fds.size(), 1000);
    child.readAvailable();
}

} // namespace

TEST(ScannedPages, EveryScanOfATableGivesTheCellsOfTheOriginal)
{
    UserHome home;
    TempDir dir;
    writeDrawnTable(dir.file("table.pdf"));
    const Converted original = convertToCells(dir, dir.file("table.pdf"));
    ASSERT_EQ(original.run.code, exitOk) << original.run.err;
    ASSERT_EQ(original.cells.size(), 21u) << original.json;

    struct Case {
        const char* name;
        double degrees;
        Layer layer;
    };
    for (const Case& c : {Case {"skewed", 0.5, Layer::None}, Case {"upside-down", 180, Layer::None},
             Case {"layered", 0, Layer::Scanners}, Case {"ocrmypdf", 0, Layer::Recognisers}}) {
        const std::filesystem::path scan = dir.file(std::string(c.name) + ".pdf");
        writeScan(dir.file("table.pdf"), scan, c.degrees, c.layer);
        const Converted read = convertToCells(dir, scan);
        EXPECT_EQ(read.run.code, exitOk) << c.name << ": " << read.run.err;
        EXPECT_EQ(read.run.err, "") << c.name;
        EXPECT_EQ(read.cells, original.cells) << c.name << ":\n" << read.json;
    }
}

// The rulings of a scan are read from its pixels: the wrapped cells stay one cell each, in
// the rows and columns the grid draws, as on the drawn page.
TEST(ScannedPages, AScannedRuledTableGivesTheCellsOfItsGrid)
{
    UserHome home;
    TempDir dir;
    writeRuledTable(dir.file("ruled.pdf"));
    const Converted original = convertToCells(dir, dir.file("ruled.pdf"));
    ASSERT_EQ(original.run.code, exitOk) << original.run.err;
    ASSERT_EQ(original.cells.count("2,2 +1/+1: Not relevant to\\nthe patients\\nasked"), 1u)
        << original.json;
    ASSERT_EQ(original.cells.count("3,1 +1/+1: Range\\nof answers"), 1u) << original.json;

    expectScansGiveItsCells(dir, dir.file("ruled.pdf"), original, {0.0, 0.5});
}

// Shading that the black and white page turns solid hides nothing: the words of a grey row
// are read from the grey pixels, in their cells.
TEST(ScannedPages, TheWordsOfShadedCellsAreRead)
{
    UserHome home;
    TempDir dir;
    writeShadedTable(dir.file("shaded.pdf"));
    const Converted original = convertToCells(dir, dir.file("shaded.pdf"));
    ASSERT_EQ(original.run.code, exitOk) << original.run.err;
    ASSERT_EQ(original.cells.count("3,3 +1/+1: 0.09"), 1u) << original.json;

    expectScansGiveItsCells(dir, dir.file("shaded.pdf"), original, {0.0, 0.4});
}

TEST(ScannedPages, TheMarksOfSmallPrintAreReadAsTheyAreDrawn)
{
    UserHome home;
    TempDir dir;
    writeDrawnTable(dir.file("figures.pdf"), smallPrint());
    const Converted original = convertToCells(dir, dir.file("figures.pdf"));
    ASSERT_EQ(original.run.code, exitOk) << original.run.err;
    ASSERT_EQ(original.cells.size(), 31u) << original.json;
    expectScansGiveItsCells(dir, dir.file("figures.pdf"), original, {0.3});
}

TEST(ScannedPages, UnderOcrNeverAScanIsLeftEmptyNamedAndTheExitStatusSaysSo)
{
    UserHome home;
    TempDir dir;
    writeDrawnTable(dir.file("table.pdf"));
    writeScan(dir.file("table.pdf"), dir.file("scan.pdf"), 0);

    const Converted scan = convertToCells(dir, dir.file("scan.pdf"), {"--ocr", "never"});
    EXPECT_EQ(scan.run.code, exitPagesUnread);
    EXPECT_EQ(scan.run.err,
        "sheetwright convert: " + dir.file("scan.pdf").string()
            + ": page 1 has no text, only images; use --ocr auto\n");
    EXPECT_EQ(scan.json, "");

    // Drawn text needs no OCR: never changes nothing there.
    const Converted drawn = convertToCells(dir, dir.file("table.pdf"), {"--ocr", "never"});
    EXPECT_EQ(drawn.run.code, exitOk) << drawn.run.err;
    EXPECT_EQ(drawn.cells.size(), 21u);
    // The hidden layer of a scan is text: read without OCR.
    writeScan(dir.file("table.pdf"), dir.file("layered.pdf"), 0, Layer::Scanners);
    EXPECT_EQ(convertToCells(dir, dir.file("layered.pdf"), {"--ocr", "never"}).cells, drawn.cells);
    // The recogniser's own layer too (its words as they are, misspelt: not read again).
    writeScan(dir.file("table.pdf"), dir.file("ocrmypdf.pdf"), 0, Layer::Recognisers);
    std::set<std::string> misspelt = drawn.cells;
    ASSERT_EQ(misspelt.erase("3,2 +1/+1: Coffee beans"), 1u);
    misspelt.insert("3,2 +1/+1: Coffce beans");
    EXPECT_EQ(convertToCells(dir, dir.file("ocrmypdf.pdf"), {"--ocr", "never"}).cells, misspelt);
}

// The program without its OCR module beside it (a copy of it elsewhere), run on each file:
// drawn text and a scan's own layer need no OCR; a scan is left empty, named with why.
TEST(ScannedPages, WithoutTheOcrModuleAScanIsLeftEmptyWithTheReasonAndTheExitStatusSaysSo)
{
    UserHome home;
    TempDir dir;
    const std::filesystem::path program = dir.file("sheetwright");
    std::filesystem::copy_file(SHEETWRIGHT_PROGRAM, program);
    writeDrawnTable(dir.file("table.pdf"));
    writeScan(dir.file("table.pdf"), dir.file("scan.pdf"), 0);
    writeScan(dir.file("table.pdf"), dir.file("layered.pdf"), 0, Layer::Scanners);
    const std::string missing = "the OCR engine cannot be loaded: "
        + dir.file("sheetwright-ocr.so").string() + ": cannot open shared object file";
    struct Case {
        const char* file;
        std::vector<std::string> options;
        int code;
        std::string error; // what the standard error starts with
        std::size_t cells;
    };
    for (const Case& c : {
             Case {"table.pdf", {}, exitOk, "", 21},
             Case {"layered.pdf", {}, exitOk, "", 21},
             Case {
                 "scan.pdf", {}, exitPagesUnread, "page 1 could not be read by OCR: " + missing, 0},
             Case {"table.pdf", {"--ocr", "always"}, exitPagesUnread,
                 "page 1 could not be read by OCR: " + missing, 0},
         }) {
        const std::string pdf = dir.file(c.file).string();
        const std::string out = dir.file(std::string(c.file) + ".jsonl").string();
        std::filesystem::remove(out);
        std::vector<std::string> args {program.string(), "convert", "-q", "-f", "json", "-o", out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(pdf);
        ChildProcess run;
        ASSERT_EQ(run.start(args, ""), "");
        while (!run.outputEnded()) {
            pollUntilReadable(run);
        }
        const int status = run.wait();
        ASSERT_TRUE(WIFEXITED(status)) << c.file;
        EXPECT_EQ(WEXITSTATUS(status), c.code) << c.file << ": " << run.errors();
        const std::string expected
            = c.error.empty() ? "" : "sheetwright convert: " + pdf + ": " + c.error;
        EXPECT_EQ(run.errors().substr(0, expected.size()), expected) << c.file;
        EXPECT_EQ(cellsOf(readFile(out)).size(), c.cells) << c.file;
    }
}

TEST(ScannedPages, OcrLanguagesAreListedAndAMissingOneIsRefusedWithItsPackage)
{
    const CliRun list = convert({"--ocr-lang", "list"});
    EXPECT_EQ(list.code, exitOk);
    EXPECT_NE(("\n" + list.out).find("\neng\n"), std::string::npos) << list.out;

    const CliRun missing = convert({"--ocr-lang", "eng+xx_yy", "a.pdf"});
    EXPECT_EQ(missing.code, exitUsage);
    EXPECT_NE(missing.err.find("OCR language xx_yy is not installed (Debian package "
                               "tesseract-ocr-xx-yy; installed: "),
        std::string::npos)
        << missing.err;
    EXPECT_EQ(convert({"--ocr", "sometimes", "a.pdf"}).code, exitUsage);
}
