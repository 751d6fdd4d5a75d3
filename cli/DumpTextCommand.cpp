#include "cli/DumpTextCommand.h"

#include "cli/CommandLine.h"
#include "cli/JsonLine.h"
#include "convert/CapturedString.h"
#include "convert/PageRange.h"
#include "convert/PdfDocument.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace sw {

namespace {

// Whether the file starts like a PDF: "%PDF" within its first kilobyte, where readers
// look for it.
bool looksLikePdf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string head(1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return head.find("%PDF") != std::string::npos;
}

bool readPassword(const std::string& path, std::string& password)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::getline(in, password);
    if (in.bad())
        return false;
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return true;
}

} // namespace

int DumpTextCommand::fail(std::ostream& err, int code, const std::string& message)
{
    err << "sheetwright dump-text: " << message << '\n';
    return code;
}

std::string DumpTextCommand::jsonLine(int page, const CapturedString& r)
{
    JsonLine line;
    line.add("page", page);
    line.add("text", r.text);
    line.add("font", r.fontName);
    line.add("bold", r.bold);
    line.add("italic", r.italic);
    line.addInts("colour", {r.fillRed, r.fillGreen, r.fillBlue});
    line.add("displayFontSize", r.displayFontSize);
    line.add("fontSize", r.fontSize);
    line.addSingle("x", r.x);
    line.addSingle("y", r.y);
    line.add("width", r.width);
    line.add("height", r.height);
    line.addSingle("top", r.top);
    line.addSingle("bottom", r.bottom);
    return line.str();
}

int DumpTextCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string file;
    std::string range = "All Pages";
    std::string passwordFile;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            std::string name = arg;
            std::string value;
            bool hasValue = false;
            const size_t equals = arg.find('=');
            if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
                hasValue = true;
            }
            if (name != "--pages" && name != "--password-file")
                return fail(err, exitUsage, "unknown option '" + name + "'");
            if (!hasValue) {
                if (i + 1 >= args.size())
                    return fail(err, exitUsage, name + " needs a value");
                value = args[++i];
            }
            (name == "--pages" ? range : passwordFile) = value;
            continue;
        }
        if (!file.empty())
            return fail(err, exitUsage, "more than one file given ('" + arg + "')");
        file = arg;
    }
    if (file.empty())
        return fail(err, exitUsage, "no PDF file given");

    std::string password;
    if (!passwordFile.empty() && !readPassword(passwordFile, password))
        return fail(err, exitFailure, "cannot read the password file " + passwordFile);

    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status))
        return fail(err, exitFailure, file + ": no such file");
    if (std::filesystem::is_directory(status))
        return fail(err, exitFailure, file + ": is a folder, not a PDF file");
    // A pipe or device could keep the reader waiting for ever.
    if (!std::filesystem::is_regular_file(status))
        return fail(err, exitFailure, file + ": not a regular file");

    PdfDocument doc(file, password);
    switch (doc.errorCode()) {
    case PdfDocument::errorNone:
        break;
    case PdfDocument::errorEncrypted:
        return fail(err, exitFailure,
            password.empty()
                ? file + ": the PDF is encrypted; give its password with --password-file"
                : file + ": wrong password");
    case PdfDocument::errorOpenFile:
        return fail(err, exitFailure, file + ": cannot read the file");
    default:
        if (!looksLikePdf(file))
            return fail(err, exitFailure, file + ": not a PDF file");
        return fail(err, exitFailure,
            file + ": the PDF is damaged (error "
                + std::to_string(static_cast<int>(doc.errorCode())) + ")");
    }

    std::vector<int> pages;
    if (parsePageRange(range, doc.pageCount(), pages) != PageRangeResult::valid) {
        return fail(err, exitUsage,
            "invalid page range '" + range + "' for a document of "
                + std::to_string(doc.pageCount()) + " pages");
    }

    for (int page : pages) {
        std::vector<CapturedString> records;
        if (!doc.captureText(page, records))
            return fail(err, exitFailure, file + ": cannot read page " + std::to_string(page));
        for (const CapturedString& record : records)
            out << jsonLine(page, record) << '\n';
        if (!out)
            return fail(err, exitFailure, "cannot write the output");
    }
    return exitOk;
}

} // namespace sw
