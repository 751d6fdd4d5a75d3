#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "cli/CommandLine.h"
#include "convert/PdfProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace sw;
using namespace sw::test;
namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether bytes are UTF-16LE with a byte order mark and no unpaired surrogate.
bool isUtf16Text(const std::string& bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0 || bytes.compare(0, 2, "\xFF\xFE") != 0)
        return false;
    bool expectLow = false;
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        const unsigned unit = static_cast<unsigned char>(bytes[i])
            | static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (low != expectLow)
            return false;
        expectLow = high;
    }
    return !expectLow;
}

} // namespace

// Every PDF of the corpus converts in both formats, or fails with a clear reason: the
// encrypted one needs its password and converts with it.
TEST(CorpusConversion, EveryPdfConvertsInBothFormats)
{
    const fs::path corpus = fs::path(SHEETWRIGHT_CORPUS) / "tabula";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    UserHome home;
    unsetenv("SHEETWRIGHT_PASSWORD");
    std::vector<fs::path> pdfs;
    for (const auto& entry : fs::directory_iterator(corpus))
        if (entry.path().extension() == ".pdf")
            pdfs.push_back(entry.path());
    std::sort(pdfs.begin(), pdfs.end());
    ASSERT_FALSE(pdfs.empty());

    for (const fs::path& pdf : pdfs) {
        for (const std::string format : {"xlsx", "csv"}) {
            SCOPED_TRACE(pdf.filename().string() + " as " + format);
            TempDir out;
            std::ostringstream stdoutText;
            std::ostringstream stderrText;
            const std::vector<std::string> args
                = {"convert", "-f", format, "-d", out.path().string(), pdf.string()};
            int code = runCli(args, stdoutText, stderrText);
            const bool encrypted = pdf.filename() == "encrypted.pdf";
            if (encrypted) {
                EXPECT_EQ(code, exitFailure);
                EXPECT_NE(stderrText.str().find(": needs a password"), std::string::npos)
                    << stderrText.str();
                setenv("SHEETWRIGHT_PASSWORD", "userpassword", 1);
                stdoutText.str("");
                stderrText.str("");
                code = runCli(args, stdoutText, stderrText);
                unsetenv("SHEETWRIGHT_PASSWORD");
            }
            ASSERT_EQ(code, exitOk) << stderrText.str();
            std::string path = stdoutText.str();
            ASSERT_FALSE(path.empty());
            path.pop_back(); // the line feed
            if (format == "xlsx") {
                const Workbook book = readWorkbook(path);
                ASSERT_TRUE(book.ok) << book.error;
                const int pages = probePdf(pdf.string(), encrypted ? "userpassword" : "").pageCount;
                EXPECT_EQ(static_cast<int>(book.sheets.size()), pages);
            } else {
                EXPECT_TRUE(isUtf16Text(readFile(path)));
            }
            // Only the output remains in the folder.
            EXPECT_EQ(
                std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1);
        }
    }
}
