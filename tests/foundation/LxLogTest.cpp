/*
 * Checks the log's entries, its daily and size-based turnover and its failure handling, and the
 * choice of the user data folder. The LogTest fixture points HOME and XDG_DATA_HOME into a TempDir
 * and gives the log a fixed clock, so that entry() can build the exact text expected in the file.
 * Log and clock are shared by the whole process, so TearDown stops the one and takes back the
 * other. A successful startLog writes a hello entry itself, which the expected contents have to
 * include.
 */
#include "tests/support/TempDir.h"

#include "foundation/LxLog.h"
#include "foundation/UserDataFolder.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <thread>

using namespace sw;
using sw::test::readFile;
using sw::test::TempDir;

namespace {

// Read by the log through fakeClock and by entry(), so both print the same second however long a
// test takes.
std::time_t gFakeNow = 0;
std::time_t fakeClock()
{
    return gFakeNow;
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Gives local time in 19 characters, such as "2026-03-28 14:30:05", which fits the buffer with its
// terminating null.
std::string timeText(std::time_t when)
{
    std::tm parts {};
    localtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Each test logs into its own data folder, at a fixed time, and stops the log at the end.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With an empty path the data folder would become "/data", outside any temporary folder,
        // so the test stops here.
        ASSERT_FALSE(home_.path().empty());
        setenv("HOME", home_.path().c_str(), 1);
        setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
        // The real time is frozen rather than an arbitrary one chosen, because startLog compares
        // the clock's day with that of an existing file, and files made by the tests carry real
        // dates.
        gFakeNow = std::time(nullptr);
        setLogClock(&fakeClock);
    }
    void TearDown() override
    {
        stopLog();
        setLogClock(nullptr);
    }
    std::string logFile() const { return home_ / "data/Sheetwright/SHEETWRIGHT.log"; }
    // Every entry ends with a line end, added when the message has none.
    std::string entry(const char* level, const std::string& message) const
    {
        // The empty check comes first because back() must not be called on an empty string; an
        // empty message gets a line end like any other.
        const std::string ended = !message.empty() && message.back() == '\n' ? "" : "\n";
        return std::string("[") + level + "] [" + timeText(gFakeNow) + "]:" + message + ended;
    }

    TempDir home_;
};

} // namespace

TEST_F(LogTest, WritesNothingBeforeStartOrAfterStop)
{
    EXPECT_EQ(logMessage(kLogInfo, kLogHello), -1);
    EXPECT_EQ(logPath(), "");
    EXPECT_EQ(startLog(), 0);
    EXPECT_EQ(logPath(), logFile());
    stopLog();
    EXPECT_EQ(logMessage(kLogInfo, kLogHello), -1);
    // The file holds only the hello entry written by startLog, so the refused calls before the
    // start and after the stop left no trace.
    EXPECT_EQ(readFile(logFile()), entry("M_INF", kLogHello));
}

TEST_F(LogTest, StartKeepsTodaysFileAndDeletesOneFromAnotherDay)
{
    const struct {
        int days; // today's date relative to the day the file was created
        bool kept;
    } cases[] = {{0, true}, {1, false}, {-1, false}, {400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        // The log still runs from the previous round, so it is stopped before its file is replaced
        // behind its back.
        stopLog();
        std::filesystem::create_directories(home_ / "data/Sheetwright");
        writeFile(logFile(), "earlier entry\n");
        struct stat info { };
        ASSERT_EQ(stat(logFile().c_str(), &info), 0);
        // The clock is moved by whole days from the file's own time: 400 days are 34,560,000
        // seconds. With -1 the file is newer than "today", which counts as another day just as an
        // older file does.
        gFakeNow = info.st_mtime + c.days * 86400;

        EXPECT_EQ(startLog(), 0);
        const std::string hello = entry("M_INF", kLogHello);
        EXPECT_EQ(readFile(logFile()), c.kept ? "earlier entry\n" + hello : hello);
        std::filesystem::remove(logFile());
    }
}

TEST_F(LogTest, EveryEntryEndsWithALineEndAndStepsNeedTheDebugLevel)
{
    ASSERT_EQ(startLog(), 0);
    EXPECT_EQ(logMessage(kLogInfo, kLogEndWork, "/out/report.xlsx", "/in/report.pdf"), 0);
    EXPECT_EQ(logMessage(kLogDebug, kLogRowsColumns, 3, 4), -1) << "not at the default level";
    EXPECT_EQ(logMessage(kLogError, kLogMergedItems, 2), 0);
    // 3 has two bits set, 0 has none and 8 is no level either. Each is refused with -1, and the
    // file comparison below shows that nothing was written for them.
    EXPECT_EQ(logMessage(3, kLogHello), -1); // not a single level
    EXPECT_EQ(logMessage(0, kLogHello), -1);
    EXPECT_EQ(logMessage(8, kLogHello), -1);
    EXPECT_EQ(readFile(logFile()),
        entry("M_INF", "Sheetwright started\n")
            + entry("M_INF", "Wrote /out/report.xlsx from /in/report.pdf\n")
            + entry("M_ERROR", "2 merged ranges\n"));

    std::filesystem::remove(logFile());
    // The variable is read by startLog and its level kept from then on: it is unset right after
    // the start, yet the debug entry below is still written.
    setenv("SHEETWRIGHT_LOG", "debug", 1);
    ASSERT_EQ(startLog(), 0);
    unsetenv("SHEETWRIGHT_LOG");
    EXPECT_EQ(logMessage(kLogDebug, kLogRowsColumns, 3, 4), 0);
    EXPECT_EQ(readFile(logFile()),
        entry("M_INF", "Sheetwright started\n") + entry("M_DEBUG", "3 rows, 4 columns\n"));
}

// Every message reads as written: UTF-8 (ASCII, in fact), a line each.
TEST_F(LogTest, MessagesArePlainText)
{
    for (const char* message : {kLogHello, kLogInitialOk, kLogAnalyInfoOk, kLogStartConvert,
             kLogSharedStringsOk, kLogWriteSheetOk, kLogEndWork, kLogSharedStringsInitial,
             kLogSharedStringsInitialOk, kLogPageConverted, kLogStartTypeset, kLogTypesetOk,
             kLogAllRunTextCount, kLogAllTempRowCount, kLogAllTempCellCount, kLogRowsColumns,
             kLogStringItems, kLogMergedItems, kLogCreateSheet}) {
        for (const char* c = message; *c != '\0'; ++c) {
            // Plain char may be signed, and a byte from 0x80 up would then be negative and pass
            // the comparison. The cast makes such bytes count as 128 to 255.
            EXPECT_TRUE(static_cast<unsigned char>(*c) < 0x80) << message;
        }
        EXPECT_NE(message[0], ' ') << message;
    }
}

TEST_F(LogTest, MessageIsCutAt1023Bytes)
{
    ASSERT_EQ(startLog(), 0);
    const std::string longText(5000, 'x');
    // The formatted text has 5001 bytes and is cut to its first 1023, so the closing bar is lost
    // too. The line end comes on top of the 1023 bytes, and the next message, of exactly that
    // length, passes uncut.
    EXPECT_EQ(logMessage(kLogInfo, "%s|", longText.c_str()), 0);
    EXPECT_EQ(logMessage(kLogInfo, "%s", std::string(1023, 'y').c_str()), 0);
    EXPECT_EQ(readFile(logFile()),
        entry("M_INF", kLogHello) + entry("M_INF", std::string(1023, 'x'))
            + entry("M_INF", std::string(1023, 'y')));
}

TEST_F(LogTest, TwoThreadsLoggingAtOnceWriteWholeEntries)
{
    ASSERT_EQ(startLog(), 0);
    constexpr int kEntries = 300;
    auto writer = [](char mark) {
        const std::string body(200, mark);
        for (int i = 0; i < kEntries; ++i) {
            // The result is not looked at here; an entry that failed shows up in the counts after
            // the threads have joined.
            logMessage(kLogInfo, "%s %d\n", body.c_str(), i);
        }
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    first.join();
    second.join();

    std::istringstream lines(readFile(logFile()));
    // The body must be 200 times the same letter, so a line in which the two threads' text got
    // mixed does not match.
    const std::regex whole(R"(\[M_INF\] \[[0-9: -]{19}\]:(a{200}|b{200}) [0-9]+)");
    std::string line;
    // The hello entry does not fit the pattern and is taken off first.
    std::getline(lines, line); // hello
    int a = 0;
    int b = 0;
    // The letter alone tells the threads apart, because the part before the body, "[M_INF]" and
    // the time, contains no small a.
    while (std::getline(lines, line)) {
        ASSERT_TRUE(std::regex_match(line, whole)) << line;
        (line.find('a') != std::string::npos ? a : b) += 1;
    }
    EXPECT_EQ(a, kEntries);
    EXPECT_EQ(b, kEntries);
}

TEST_F(LogTest, UnusableFileIsReportedOnceAndLaterEntriesTryAgain)
{
    ASSERT_EQ(startLog(), 0);
    std::filesystem::remove(logFile());
    // Opening a folder for writing fails even for root, whereas taking away permissions would not
    // stop root.
    std::filesystem::create_directory(logFile()); // a folder where the file should be
    ::testing::internal::CaptureStderr();
    for (int page = 0; page < 20; ++page) {
        EXPECT_EQ(logMessage(kLogInfo, kLogWriteSheetOk, page), -1);
    }
    // The whole captured text is compared, so the 20 failed calls must have produced exactly one
    // line.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
        "sheetwright: cannot write the log " + logFile()
            + ": Is a directory (nothing more is logged)\n");

    std::filesystem::remove(logFile());
    // No new startLog is needed: the next entry tries the path again and creates the file.
    EXPECT_EQ(logMessage(kLogInfo, kLogHello), 0);
    EXPECT_EQ(readFile(logFile()), entry("M_INF", kLogHello));
}

TEST_F(LogTest, FilePastItsLimitBecomesTheOneOlderFile)
{
    setLogSizeLimit(4096);
    ASSERT_EQ(startLog(), 0);
    const std::string older = logFile() + kOlderLogSuffix;
    std::string written = entry("M_INF", kLogHello);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(logMessage(kLogInfo, "entry %03d %s\n", i, std::string(60, 'x').c_str()), 0);
        // The limit must hold after each entry, so the log has to change files before an entry
        // that would cross it, not after.
        EXPECT_LE(std::filesystem::file_size(logFile()), 4096u);
        if (std::filesystem::exists(older)) {
            EXPECT_LE(std::filesystem::file_size(older), 4096u);
        }
    }
    // Nothing is lost but what went past the one older file; the newest entry ends the log.
    const std::string current = readFile(logFile());
    const std::string before = readFile(older);
    EXPECT_EQ(before.back(), '\n');
    EXPECT_NE(current.find("entry 199 "), std::string::npos);
    EXPECT_EQ((before + current).find("entry 199 "), (before + current).rfind("entry 199 "));
    const std::string joined = before + current;
    const std::size_t firstKept = joined.find("entry ");
    const int firstNumber = std::stoi(joined.substr(firstKept + 6, 3));
    // An entry takes 101 bytes here and the hello 50. If files are filled as far as the limit
    // allows, 40 entries go into each: the last file holds 160 to 199, the older one 120 to 159,
    // and 200 - 120 = 80 line ends are found. The hello has long gone with an earlier file and
    // does not disturb the count.
    EXPECT_EQ(std::count(joined.begin(), joined.end(), '\n'), 200 - firstNumber)
        << "every entry from the oldest kept one on is there, one a line";
    // TearDown does not touch the limit, so it is set back here for the tests that follow.
    setLogSizeLimit(0);
}

TEST_F(LogTest, LongPathIsUsedWhole)
{
    std::string deep = home_ / "data";
    // The path grows past 700 bytes by repeating a short component, so the total is long while
    // each name stays within file system limits. None of these folders exists yet; startLog has to
    // create the whole chain.
    while (deep.size() < 700) {
        deep += "/folder-with-a-rather-long-name";
    }
    setenv("XDG_DATA_HOME", deep.c_str(), 1);
    EXPECT_EQ(startLog(), 0);
    EXPECT_EQ(logPath(), deep + "/Sheetwright/SHEETWRIGHT.log");
    EXPECT_EQ(readFile(logPath()), entry("M_INF", kLogHello));
}

TEST(UserDataFolder, FollowsXdgDataHomeElseHome)
{
    // XDG_DATA_HOME counts only as an absolute path. Unset, empty or relative, it gives way to
    // .local/share below HOME. A trailing slash on either variable must not be doubled, and "/"
    // gives "/Sheetwright".
    const struct {
        const char* xdg; // null: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/data", "/home/u", "/x/data/Sheetwright"},
        {"/x/data/", "/home/u", "/x/data/Sheetwright"},
        {nullptr, "/home/u", "/home/u/.local/share/Sheetwright"},
        {"", "/home/u/", "/home/u/.local/share/Sheetwright"},
        {"relative/data", "/home/u", "/home/u/.local/share/Sheetwright"},
        {"/", "/home/u", "/Sheetwright"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg != nullptr ? c.xdg : "(unset)");
        // Unset and empty are different states of the environment, and setenv cannot produce the
        // first. Each row sets both variables, so no row depends on the one before.
        if (c.xdg != nullptr) {
            setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        setenv("HOME", c.home, 1);
        EXPECT_EQ(userDataFolder(), c.expected);
    }
}
