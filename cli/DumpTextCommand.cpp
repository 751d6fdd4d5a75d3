/*
 * Reads a command line, opens the one PDF it names and prints the strings captured from the
 * selected pages as JSON lines. The checks in run() go from cheap to costly: options, operand
 * count, password, a look at the file, opening it, and then the range against the real page count.
 * The first failure is printed through fail(), whose result becomes the exit code. Pages are
 * captured and written one after another, so a failure on a later page leaves the lines of the
 * earlier ones already written.
 */
#include "cli/DumpTextCommand.h"

#include "cli/CommandLine.h"
#include "cli/InputFile.h"
#include "cli/OptionParser.h"
#include "cli/PageRangeOption.h"
#include "cli/PasswordInput.h"
#include "convert/CapturedString.h"
#include "convert/PdfDocument.h"
#include "convert/PdfProbe.h"
#include "foundation/JsonLine.h"

#include <cmath>
#include <ostream>

namespace sw {

namespace {

// Shared by usage() and optionList(), so both show the same text. The parser's table in run() is
// separate: an option added there needs its lines here as well.
const char* const optionsText
    = "  -p, --pages RANGE         pages to read: \"All Pages\" (the default) or numbers\n"
      "                            and spans such as 1,3-5\n"
      "      --password-file FILE  the password of an encrypted PDF is the first line of\n"
      "                            FILE; or set SHEETWRIGHT_PASSWORD\n"
      "  -h, --help                this text\n";

} // namespace

const char* DumpTextCommand::optionList()
{
    return optionsText;
}

std::string DumpTextCommand::usage()
{
    return std::string(
               "usage: sheetwright dump-text [options] FILE.pdf\n"
               "\n"
               "Prints every string the selected pages draw, one JSON object a line (page,\n"
               "text, font, bold, italic, colour, sizes, x, y, width, height, top, bottom;\n"
               "points from the page's top-left corner).\n"
               "\n")
        + optionsText
        + "\n"
          "exit status: 0 success, 1 the file could not be read (missing, not a PDF,\n"
          "damaged, no pages, password needed or wrong), 2 wrong command line or page range\n";
}

// Hands the code back so that a caller can report and leave in a single return statement.
int DumpTextCommand::fail(std::ostream& err, int code, const std::string& message)
{
    err << "sheetwright dump-text: " << message << '\n';
    return code;
}

// The calls run in the order in which usage() lists the fields, with the direction and angle last.
std::string DumpTextCommand::jsonLine(int page, const CapturedString& r)
{
    JsonLine line;
    line.add("page", page);
    line.add("text", r.text);
    line.add("font", r.fontName);
    line.add("bold", r.bold);
    line.add("italic", r.italic);
    line.addInts("colour", {r.fill.red, r.fill.green, r.fill.blue});
    line.add("displayFontSize", r.displayFontSize);
    line.add("fontSize", r.fontSize);
    line.addSingle("x", r.x);
    line.addSingle("y", r.y);
    line.add("width", r.width);
    line.add("height", r.height);
    line.addSingle("top", r.top);
    line.addSingle("bottom", r.bottom);
    // The reading frame the geometry is in (the quarter turns, in degrees), and the
    // baseline's own angle on the page, to a hundredth of a degree.
    line.add("direction", r.frame.quarterTurns() * 90);
    // Scaling by 100, rounding and scaling back keeps two decimals: 12.3456 becomes 1234.56, then
    // 1235, then 12.35. The cast makes the arithmetic run in double.
    line.add("angle", std::round(static_cast<double>(r.angle) * 100.0) / 100.0);
    return line.str();
}

int DumpTextCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string range = "All Pages";
    std::string passwordFile;
    // Makes a handler that stores its value and accepts whatever it gets. It holds a reference to
    // a local of run(), so it must not be used after run() returns.
    const auto into = [](std::string& field) {
        return [&field](const std::string& value) {
            field = value;
            return std::string();
        };
    };
    const OptionParser parser({
        {"-p", "--pages", OptionParser::Takes::value,
            [&range](const std::string& value) {
                range = value;
                // Only the form of the text can be judged here, before a file is opened. Whether
                // the document has those pages is settled by pagesOfDocument() below.
                return pageRangeOptionProblem(value);
            }},
        {nullptr, "--password-file", OptionParser::Takes::value, into(passwordFile)},
        {"-h", "--help", OptionParser::Takes::nothing,
            [&out](const std::string&) {
                out << usage();
                return std::string();
            },
            true},
    });
    const OptionParser::Outcome outcome = parser.parse(args);
    if (!outcome.error.empty()) {
        return fail(err, exitUsage, outcome.error);
    }
    // The --help handler has already printed its text. Returning before the operand checks lets
    // --help work without a file name.
    if (outcome.ended) {
        return exitOk;
    }
    if (outcome.operands.size() > 1) {
        return fail(err, exitUsage, "more than one file given ('" + outcome.operands[1] + "')");
    }
    if (outcome.operands.empty()) {
        return fail(err, exitUsage, "no PDF file given");
    }
    const std::string& file = outcome.operands[0];

    std::string password;
    bool givenPassword = false;
    // A password file takes precedence: the environment is consulted only when none was named, and
    // a file that cannot be read ends the command instead of falling back to it.
    if (!passwordFile.empty()) {
        std::string error;
        if (!PasswordInput::readFile(passwordFile, password, error)) {
            return fail(err, exitFailure, error);
        }
        givenPassword = true;
    } else {
        givenPassword = PasswordInput::fromEnvironment(password);
    }
    if (const std::string problem = pdfInputProblem(file); !problem.empty()) {
        return fail(err, exitFailure, file + ": " + problem);
    }

    PdfDocument doc(file, password);
    if (!doc.isOk()) {
        std::string reason = openFailureReason(file, doc.errorCode(), givenPassword);
        // The hint appears only when no password was supplied; after a wrong one the user already
        // knows how to give it.
        if (doc.errorCode() == PdfDocument::errorEncrypted && !givenPassword) {
            reason += " (give it with --password-file FILE or in SHEETWRIGHT_PASSWORD)";
        }
        return fail(err, exitFailure, file + ": " + reason);
    }

    if (doc.pageCount() <= 0) {
        return fail(err, exitFailure, file + ": the PDF has no pages");
    }
    // The range the command names is wrong for its one document: a wrong command line.
    std::vector<int> pages;
    if (const std::string problem = pagesOfDocument(range, doc.pageCount(), pages);
        !problem.empty()) {
        // Unlike the failures to read the file above, this one returns the usage code.
        return fail(err, exitUsage, file + ": " + problem);
    }

    for (int page : pages) {
        // A fresh vector for each page, so only one page's records are held at a time.
        std::vector<CapturedString> records;
        if (!doc.captureText(page, records)) {
            return fail(err, exitFailure, file + ": cannot read page " + std::to_string(page));
        }
        for (const CapturedString& record : records) {
            out << jsonLine(page, record) << '\n';
        }
        // Checked once per page: when the output has failed, the remaining pages are not captured
        // for nothing.
        if (!out) {
            return fail(err, exitFailure, "cannot write the output");
        }
    }
    return exitOk;
}

} // namespace sw
