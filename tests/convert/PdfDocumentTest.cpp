// Opening PDFs: bad input gives an error code and never a crash; encrypted files open with
// either password; a few facts from real PDFs.
#include "convert/PdfLibrary.h"
#include "convert/PdfProbe.h"
#include "convert/TextOutputDev.h"
#include "tests/convert/CaptureFixture.h"
#include "tests/support/Corpus.h"
#include "tests/support/Subprocess.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace sw::test {
namespace {

// Two pages with one string each, "Hello" on page 1 and "World" on page 2, so a test can tell from
// the captured text which page it got.
std::string helloPdf()
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    pdf.addPage("BT /F1 12 Tf 72 700 Td (Hello) Tj ET");
    pdf.addPage("BT /F1 12 Tf 72 700 Td (World) Tj ET");
    return pdf.build();
}

// An encrypted file is left out because it was recognised as a PDF and lacks only the right
// password. Any other code except errorNone counts as a failure to open.
bool isOpenFailure(PdfError code)
{
    return code != PdfDocument::errorNone && code != PdfDocument::errorEncrypted;
}

TEST(PdfDocument, BadFilesGiveAnErrorCodeAndNoPages)
{
    TempDir dir;
    const std::string good = helloPdf();
    struct Case {
        const char* name;
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"missing", dir.file("missing.pdf")},
        {"folder", dir.path()},
        {"empty", dir.write("empty.pdf", "")},
        {"text", dir.write("text.pdf", "Name,Amount\nA,1\n")},
        {"header only", dir.write("header.pdf", "%PDF-1.7\n")},
        {"cut after the first object", dir.write("cut.pdf", good.substr(0, 60))},
        {"binary noise", dir.write("noise.pdf", std::string(4096, '\xA5'))},
    };
    for (const Case& c : cases) {
        const PdfProbeResult probe = probePdf(c.path.string(), "");
        EXPECT_TRUE(isOpenFailure(probe.errorCode))
            << c.name << ": " << static_cast<int>(probe.errorCode);
        // A failed probe must report zero pages, so a caller that looks only at the count finds
        // nothing to convert.
        EXPECT_EQ(probe.pageCount, 0) << c.name;
    }
    // The loop accepts any failure code. A missing file must give this particular one.
    EXPECT_EQ(probePdf(dir.file("missing.pdf").string(), "").errorCode, PdfDocument::errorOpenFile);
}

TEST(PdfDocument, LibraryDiagnosticsGoToTheHandlerAndNeverToTheTerminal)
{
    std::vector<std::string> messages;
    std::mutex mutex;
    // The handler holds references to the two locals above, so it must be removed before this test
    // returns. It takes the lock because messages may come from whichever thread is using the
    // library.
    PdfLibrary::setDiagnosticHandler([&](const std::string& message) {
        std::lock_guard lock(mutex);
        messages.push_back(message);
    });
    TempDir dir;
    // Both streams are captured before the probe starts, since output printed earlier than that
    // would escape the check.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    probePdf(dir.write("noise.pdf", "%PDF-1.4\nnothing here\n").string(), "");
    const std::string printed
        = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    // Taken out before the assertions: a failing ASSERT returns at once and would leave a handler
    // that refers to destroyed locals.
    PdfLibrary::setDiagnosticHandler(nullptr);
    EXPECT_EQ(printed, "");
    ASSERT_FALSE(messages.empty());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(messages[0].rfind("PDF library: ", 0), 0u) << messages[0];
}

TEST(PdfDocument, RepairsABrokenCrossReferenceTable)
{
    // Every offset in the table is a few bytes off; the objects themselves are intact.
    std::string bytes = helloPdf();
    // The first match is the table's own keyword; the one inside "startxref" comes after the
    // table.
    const size_t table = bytes.find("xref\n");
    ASSERT_NE(table, std::string::npos);
    // Entries in use end in "n". The free entry ends in "f" and is left as it is.
    for (size_t at = bytes.find(" 00000 n", table); at != std::string::npos;
         at = bytes.find(" 00000 n", at + 1)) {
        // Changes the last digit of the offset, which stands just before the matched space: an
        // offset ending in 5 then ends in 4, and one ending in 0 ends in 9. The length stays the
        // same, so nothing else in the file moves.
        bytes[at - 1] = static_cast<char>(bytes[at - 1] == '0' ? '9' : bytes[at - 1] - 1);
    }
    TempDir dir;
    PdfDocument doc(dir.write("broken-xref.pdf", bytes).string(), "");
    ASSERT_EQ(doc.errorCode(), PdfDocument::errorNone);
    std::vector<CapturedString> records;
    // Page 2 is asked for because reaching it takes the page tree as well as the page's own
    // objects, so the repair must have found them all.
    ASSERT_TRUE(doc.captureText(2, records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "World");
}

TEST(PdfDocument, DamagedContentStreamsCaptureWhatCanBeRead)
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    // Between the two good strings stand stray brackets, operators with missing or surplus
    // operands, an unknown XObject and an undefined font. Only the first and last records are
    // checked, which leaves open what the damaged middle yields.
    pdf.addPage("BT /F1 12 Tf 72 700 Td (Before) Tj ] } 5 Tj /Nope Do (x) 3 4 Td ET "
                "BT /F9 12 Tf (NoFont) Tj ET BT /F1 12 Tf 72 600 Td (After) Tj ET");
    pdf.addPage("BT /F1 12 Tf 72 700 Td (Unterminated");
    const auto first = capturePage(pdf, 1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().text, "Before");
    EXPECT_EQ(first.back().text, "After");
    capturePage(pdf, 2); // must not crash; what it yields is the library's guess
}

TEST(PdfDocument, PagesOutsideTheDocumentAreNotDisplayed)
{
    TempDir dir;
    PdfDocument doc(dir.write("two.pdf", helloPdf()).string(), "");
    ASSERT_EQ(doc.pageCount(), 2);
    TextOutputDev device;
    EXPECT_FALSE(doc.displayPage(0, device));
    EXPECT_FALSE(doc.displayPage(3, device));
    EXPECT_TRUE(doc.displayPage(1, device));
    // Pages 0 and 3 were refused before this, so a single record also shows that a refused page
    // adds nothing to the device.
    EXPECT_EQ(device.capturedStrings().size(), 1u);
    device.clearCaptures();
    EXPECT_TRUE(device.capturedStrings().empty());

    PdfDocument missing(dir.file("none.pdf").string(), "");
    // A document that failed to open refuses page 1 in the same way as a page out of range.
    EXPECT_FALSE(missing.displayPage(1, device));
}

TEST(PdfDocument, EncryptedFileOpensWithEitherPasswordOnly)
{
    if (!haveProgram("qpdf")) {
        GTEST_SKIP() << "qpdf is not installed (scripts/setup.sh test installs it)";
    }
    TempDir dir;
    const auto plain = dir.write("plain.pdf", helloPdf());
    const auto locked = dir.file("locked.pdf");
    // After --encrypt come the user password, the owner password and the key length, and "--" ends
    // the encryption options. The exit code is asserted, because without the locked file the cases
    // below would test nothing.
    ASSERT_EQ(runProgram({"qpdf", "--encrypt", "user pw", "owner pw", "256", "--", plain.string(),
                  locked.string()}),
        0);
    struct Case {
        const char* password;
        PdfError errorCode;
        int pageCount;
    };
    const Case cases[] = {
        {"", PdfDocument::errorEncrypted, 0},
        {"wrong", PdfDocument::errorEncrypted, 0},
        {"user pw", PdfDocument::errorNone, 2},
        {"owner pw", PdfDocument::errorNone, 2},
    };
    for (const Case& c : cases) {
        const PdfProbeResult probe = probePdf(locked.string(), c.password);
        EXPECT_EQ(probe.errorCode, c.errorCode) << '"' << c.password << '"';
        EXPECT_EQ(probe.pageCount, c.pageCount) << '"' << c.password << '"';
    }
    // A probe gives only a code and a count. Capturing text shows that the content is really
    // decrypted with the owner password.
    PdfDocument doc(locked.string(), "owner pw");
    std::vector<CapturedString> records;
    ASSERT_TRUE(doc.captureText(1, records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Hello");
}

// A password typed as UTF-8 opens documents of every security handler revision: RC4 and
// AES-128 keep it in PDFDocEncoding, AES-256 in UTF-8 after SASLprep; the bytes as given
// are tried first.
TEST(PdfDocument, ANonAsciiPasswordOpensEveryRevision)
{
    if (!haveProgram("qpdf")) {
        GTEST_SKIP() << "qpdf is not installed (scripts/setup.sh test installs it)";
    }
    TempDir dir;
    const std::string plain = dir.write("plain.pdf", helloPdf()).string();
    const std::string utf8 = "p\xC3\xA4ssw\xC3\xB6rd"; // pässwörd
    // The same word with one byte for each umlaut: C3 A4 in UTF-8 is E4 here, and C3 B6 is F6.
    const std::string latin1 = "p\xE4ssw\xF6rd";
    const struct {
        const char* name;
        std::vector<std::string> encryption; // qpdf's --encrypt arguments after the passwords
        std::string madeWith;
        // Each password listed here must open the file, including spellings other than the one it
        // was made with.
        std::vector<std::string> opens;
    } cases[] = {
        {"rc4-40 (R2)", {"40"}, utf8, {utf8, latin1}},
        {"rc4-128 (R3)", {"128", "--use-aes=n"}, utf8, {utf8, latin1}},
        {"aes-128 (R4)", {"128", "--use-aes=y"}, utf8, {utf8, latin1}},
        {"latin-1 bytes (R3)", {"128", "--use-aes=n"}, latin1, {latin1}},
        // Decomposed umlauts, as some keyboards type them; a no-break space for a space.
        {"aes-256 (R6)", {"256"}, utf8, {utf8, "pa\xCC\x88ssw\x6F\xCC\x88rd"}},
        {"aes-256 with a space (R6)", {"256"}, "open sesame", {"open\xC2\xA0sesame"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string locked = dir / (std::string(c.name) + ".pdf");
        // Newer qpdf releases refuse to write RC4 files without --allow-weak-crypto. The owner
        // password is not ASCII either, and it differs from every password tried below.
        std::vector<std::string> qpdf
            = {"qpdf", "--allow-weak-crypto", "--encrypt", c.madeWith, "owner-\xC3\xA9"};
        // The order matters: the key length and its options must follow the two passwords and come
        // before the "--" that closes them.
        qpdf.insert(qpdf.end(), c.encryption.begin(), c.encryption.end());
        qpdf.insert(qpdf.end(), {"--", plain, locked});
        ASSERT_EQ(runProgram(qpdf), 0);
        for (const std::string& password : c.opens) {
            const PdfDocument doc(locked, password);
            EXPECT_EQ(doc.errorCode(), PdfDocument::errorNone) << password;
            EXPECT_EQ(doc.pageCount(), 2) << password;
        }
        // A near miss must still be refused, so trying several encodings of a password does not
        // make the check looser.
        EXPECT_EQ(PdfDocument(locked, "passwort").errorCode(), PdfDocument::errorEncrypted);
        EXPECT_EQ(PdfDocument(locked, "").errorCode(), PdfDocument::errorEncrypted);
    }
}

TEST(PdfDocument, WindowAndWorkerCanOpenDocumentsAtTheSameTime)
{
    // The window probes files while the worker captures pages; both share the library's
    // process-wide parameters and its caches.
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    for (int p = 1; p <= 20; ++p) {
        pdf.addPage("BT /F1 12 Tf 72 700 Td (Page " + std::to_string(p) + ") Tj ET");
    }
    TempDir dir;
    const std::string path = dir.write("twenty.pdf", pdf.build()).string();

    // Atomic because the window thread writes it. The capture counter below is a plain int, since
    // only this thread touches it.
    std::atomic<int> probeFailures {0};
    // The thread uses path and the counter by reference, so both must outlive it, which the join
    // below ensures.
    std::thread window([&] {
        for (int i = 0; i < 40; ++i) {
            const PdfProbeResult probe = probePdf(path, "");
            if (probe.errorCode != PdfError::errorNone || probe.pageCount != 20) {
                ++probeFailures;
            }
        }
    });
    int captureFailures = 0;
    // Each round opens the document anew, so opening as well as capturing overlaps with the 40
    // probes of the other thread.
    for (int round = 0; round < 2; ++round) {
        PdfDocument doc(path, "");
        TextOutputDev device;
        for (int p = 1; p <= doc.pageCount(); ++p) {
            doc.displayPage(p, device);
            const auto& records = device.capturedStrings();
            if (records.size() != 1 || records[0].text != "Page " + std::to_string(p)) {
                ++captureFailures;
            }
            // Empties the device so that the size check on the next page counts that page's
            // records alone.
            device.clearCaptures();
        }
    }
    // Joined before the counters are read, so all 40 probes are finished and counted.
    window.join();
    EXPECT_EQ(probeFailures, 0);
    EXPECT_EQ(captureFailures, 0);
}

TEST(PdfCorpus, EncryptedPdfNeedsItsUserPassword)
{
    SW_REQUIRE_CORPUS_FILE(path, "tabula/encrypted.pdf");
    EXPECT_EQ(probePdf(path.string(), "").errorCode, PdfDocument::errorEncrypted);
    const PdfProbeResult open = probePdf(path.string(), "userpassword");
    EXPECT_EQ(open.errorCode, PdfDocument::errorNone);
    EXPECT_GT(open.pageCount, 0);
}

// Uses EXPECT because an ASSERT cannot stand in a function that returns a value. After a failure
// the caller still gets whatever was captured, possibly nothing.
std::vector<CapturedString> captureCorpusPage(const std::filesystem::path& path, int page)
{
    PdfDocument doc(path.string(), "");
    EXPECT_EQ(doc.errorCode(), PdfDocument::errorNone) << path;
    std::vector<CapturedString> records;
    EXPECT_TRUE(doc.captureText(page, records)) << path;
    return records;
}

// The part must lie within one record. Text that the page draws as two strings is not found across
// the gap between them.
bool anyText(const std::vector<CapturedString>& records, const std::string& part)
{
    for (const CapturedString& r : records) {
        if (r.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(PdfCorpus, JapaneseTableYieldsItsKanji)
{
    SW_REQUIRE_CORPUS_FILE(path, "tabula/twotables.pdf");
    const auto records = captureCorpusPage(path, 1);
    // "Kabushiki kaisha Kyokuyo", the company heading of the page.
    EXPECT_TRUE(anyText(records, "\xE6\xA0\xAA\xE5\xBC\x8F\xE4\xBC\x9A\xE7\xA4\xBE"));
    // The name is looked for in two pieces, because anyText does not join neighbouring records.
    EXPECT_TRUE(anyText(records, "\xE6\xA5\xB5\xE6\xB4\x8B"));
}

TEST(PdfCorpus, ChinaAuditNamesItsCountryInSubsetArialFonts)
{
    SW_REQUIRE_CORPUS_FILE(path, "tabula/china.pdf");
    const auto records = captureCorpusPage(path, 1);
    EXPECT_TRUE(anyText(records, "China"));
    // The file's fonts are DCSUCI+ArialMS and NLHFLX+Arial-BoldMS.
    bool sawBold = false;
    for (const CapturedString& r : records) {
        // The subset tag up to the plus sign is dropped, and the bold style moves from the name to
        // the flag: "NLHFLX+Arial-BoldMS" becomes "Arial" with bold set, while "DCSUCI+ArialMS"
        // becomes "ArialMS" without it.
        EXPECT_TRUE(r.fontName == "ArialMS" || r.fontName == "Arial") << r.fontName;
        EXPECT_EQ(r.bold, r.fontName == "Arial") << r.text;
        sawBold = sawBold || r.bold;
    }
    // The loop would also pass if the page gave no bold records, or none at all. This makes sure
    // the bold font was really met.
    EXPECT_TRUE(sawBold);
}

TEST(PdfCorpus, ArabicPageYieldsArabicLetters)
{
    SW_REQUIRE_CORPUS_FILE(path, "tabula/arabic.pdf");
    const auto records = captureCorpusPage(path, 1);
    bool arabic = false;
    for (const CapturedString& r : records) {
        // Arabic letters and their presentation forms are 2-byte (D8..DB) or 3-byte
        // (EF BA..BB) UTF-8 sequences.
        for (size_t i = 0; i + 1 < r.text.size(); ++i) {
            // Where char is signed, bytes from 80 upwards are negative and the comparisons below
            // would fail without this cast.
            const auto c = static_cast<unsigned char>(r.text[i]);
            const auto d = static_cast<unsigned char>(r.text[i + 1]);
            // Testing at every byte is sound because UTF-8 continuation bytes run from 80 to BF
            // and so cannot pass for the lead bytes D8 to DB or EF.
            arabic = arabic || (c >= 0xD8 && c <= 0xDB) || (c == 0xEF && d >= 0xBA && d <= 0xBB);
        }
    }
    EXPECT_TRUE(arabic);
}

TEST(PdfCorpus, RotatedPageTextLiesOnTheDisplayedPage)
{
    SW_REQUIRE_CORPUS_FILE(path, "tabula/rotated_page.pdf");
    const auto records = captureCorpusPage(path, 1);
    // Without any records the bounds below would hold without having tested anything.
    ASSERT_FALSE(records.empty());
    // 636 x 816 points, turned a quarter: displayed 816 wide and 636 high.
    for (const CapturedString& r : records) {
        EXPECT_GE(r.x, 0) << r.text;
        EXPECT_LE(r.x, 816) << r.text;
        EXPECT_GE(r.y, 0) << r.text;
        // The height limit is the shorter side. Positions left in the unturned page's system could
        // reach 816 here and fail.
        EXPECT_LE(r.y, 636) << r.text;
    }
}

TEST(PdfCorpus, EveryPageOfEveryFileCapturesWithoutCrashing)
{
    // The named file serves only to find the folder, whose PDFs are all visited below.
    SW_REQUIRE_CORPUS_FILE(anyFile, "tabula/china.pdf");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(anyFile.parent_path())) {
        if (entry.path().extension() != ".pdf") {
            continue;
        }
        // Counted before opening, so encrypted files are included in the total although their
        // pages are not captured.
        ++files;
        PdfDocument doc(entry.path().string(), "");
        if (doc.errorCode() == PdfDocument::errorEncrypted) {
            continue;
        }
        // An ASSERT ends the whole test at the first file that does not open, whereas a page that
        // fails to capture is noted and the run goes on.
        ASSERT_EQ(doc.errorCode(), PdfDocument::errorNone) << entry.path();
        for (int page = 1; page <= doc.pageCount(); ++page) {
            std::vector<CapturedString> records;
            EXPECT_TRUE(doc.captureText(page, records)) << entry.path() << " page " << page;
        }
    }
    // Guards against a nearly empty folder, where the loop would pass after trying next to
    // nothing.
    EXPECT_GT(files, 10);
}

} // namespace
} // namespace sw::test
