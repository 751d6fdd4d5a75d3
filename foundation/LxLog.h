#pragma once

// The log file: one plain-text file per user, $XDG_DATA_HOME/Sheetwright/SHEETWRIGHT.log
// (see userDataFolder()), holding the entries of the day on which it was created.
//
// Any thread and any number of processes may log. One recursive lock serialises a process's
// entries, and each entry opens the file, appends in one write and closes it, so the file is
// complete after every entry. An entry is "[<level name>] [<YYYY-mm-dd HH:MM:SS>]:" followed
// by the formatted message, cut at 1,023 bytes, and a line end when the message has none;
// message bytes are written as they are (two of the messages below hold GBK bytes on purpose:
// files and readers expect them).
//
// The file stays under a size limit (kLogSizeLimit): an entry that would pass it first turns
// the file into the one older file (SHEETWRIGHT.log.1, replacing an older one) and starts a
// new file, so the log never takes more than twice the limit.
//
// Before startLog() and after stopLog() nothing is written. A failed entry is lost; the first
// failure after startLog() writes "Open Log File Fail!: <path>: <reason> (nothing more is
// logged)" to the standard error stream, later ones are silent. Later entries try again.
// Paths of any length the system accepts are used whole.

#include <cstdint>
#include <ctime>
#include <string>

namespace sw {

// Level bits; every entry of the program uses kLogInfo.
inline constexpr unsigned kLogInfo = 1;
inline constexpr unsigned kLogDebug = 2;
inline constexpr unsigned kLogError = 4;

// Longest message, in bytes, after formatting.
inline constexpr int kLogMessageLimit = 1023;

// Size, in bytes, past which the file is turned into the older file (suffix below).
inline constexpr std::uint64_t kLogSizeLimit = std::uint64_t {4} * 1024 * 1024;
inline constexpr char kOlderLogSuffix[] = ".1";

// The messages of the program (formats for logMessage).
inline constexpr char kLogHello[] = "hello ,Let's Go!\n";
inline constexpr char kLogInitialOk[] = "Initial %s OK!\n"; // the PDF's path
inline constexpr char kLogAnalyInfoOk[] = "AnalyInfo OK!\n";
inline constexpr char kLogStartConvert[] = "Start convert!\n";
inline constexpr char kLogSharedStringsOk[] = "msharedStrings %d OK!\n"; // page number
inline constexpr char kLogWriteSheetOk[] = "write sheet %d OK!\n"; // page number
inline constexpr char kLogEndWork[] = "End work %s OK"; // the PDF's path
inline constexpr char kLogSharedStringsInitial[] = "Sharedstrings intial\n";
inline constexpr char kLogSharedStringsInitialOk[] = "Sharedstrings intial OK\n";
inline constexpr char kLogIndicatorSet[] = "Indicator set\n";
inline constexpr char kLogStartWork[] = "Start work\n";
inline constexpr char kLogStartTypeset[] = "Start ypesetRunTexts!\n";
inline constexpr char kLogTypesetOk[] = "typesetRunTexts OK!\n";
inline constexpr char kLogAllRunTextCount[] = "allRunText.count:%d\n";
inline constexpr char kLogAllTempRowCount[] = "allTempRowArray.count:%d\n";
inline constexpr char kLogAllTempCellCount[] = "allTempCellArray.count:%d\n";
inline constexpr char kLogRowsColumns[] = " %d rows\xA3\xAC%d columns\n"; // GBK full-width comma
inline constexpr char kLogStringItems[] = " %d  StringItem\n";
inline constexpr char kLogMergedItems[] = " %d mergedItems\xD7\xD3\n"; // GBK character
inline constexpr char kLogCreateSheet[] = "Creatsheet %d OK\n";

// "M_INF", "M_DEBUG", "M_ERROR"; null for anything but a single level bit.
const char* logLevelName(unsigned level);

// Finds the file (creating its folders), deletes it when it was created on an earlier day,
// enables every level and writes the kLogHello entry. Returns that entry's result.
int startLog();

// Writes one entry; 0 when written, -1 when not (log not started, unknown level, file not
// writable).
int logMessage(unsigned level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Ends logging; later entries are not written.
void stopLog();

// The log file's path; "" until startLog().
std::string logPath();

// The clock for entry times and for today's date at start (tests move it); null restores
// the system clock.
using LogClock = std::time_t (*)();
void setLogClock(LogClock clock);

// The size limit (tests make it small); 0 restores kLogSizeLimit.
void setLogSizeLimit(std::uint64_t bytes);

} // namespace sw
