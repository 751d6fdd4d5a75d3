#pragma once

// The log file: one plain-text file per user, $XDG_DATA_HOME/Sheetwright/SHEETWRIGHT.log
// (see userDataFolder()), holding the entries of the day on which it was created.
//
// Any thread and any number of processes may log. One recursive lock serialises a process's
// entries, and each entry opens the file, appends in one write and closes it, so the file is
// complete after every entry. An entry is "[<level name>] [<YYYY-mm-dd HH:MM:SS>]:" followed
// by the formatted message, cut at 1,023 bytes, and a line end when the message has none.
// The file is UTF-8: the messages are, and so are the paths and reasons they carry.
//
// The file stays under a size limit (kLogSizeLimit): an entry that would pass it first turns
// the file into the one older file (SHEETWRIGHT.log.1, replacing an older one) and starts a
// new file, so the log never takes more than twice the limit.
//
// Before startLog() and after stopLog() nothing is written. A failed entry is lost; the first
// failure after startLog() writes "sheetwright: cannot write the log <path>: <reason> (nothing
// more is logged)" to the standard error stream, later ones are silent. Later entries try
// again.
// Paths of any length the system accepts are used whole.

#include <cstdint>
#include <ctime>
#include <string>

namespace sw {

// Level bits.
inline constexpr unsigned kLogInfo = 1;
inline constexpr unsigned kLogDebug = 2;
inline constexpr unsigned kLogError = 4;

// Longest message, in bytes, after formatting.
inline constexpr int kLogMessageLimit = 1023;

// Size, in bytes, past which the file is turned into the older file (suffix below).
inline constexpr std::uint64_t kLogSizeLimit = std::uint64_t {4} * 1024 * 1024;
inline constexpr char kOlderLogSuffix[] = ".1";

// The messages of the program (formats for logMessage). At the default level (kLogInfo and
// kLogError) a conversion writes a line when it starts, one per converted page and one when
// its output is written; the steps within a page are kLogDebug, written only when the
// environment variable SHEETWRIGHT_LOG is "debug" at startLog().
inline constexpr char kLogHello[] = "Sheetwright started\n";
inline constexpr char kLogInitialOk[] = "Opened %s\n"; // the PDF's path
inline constexpr char kLogAnalyInfoOk[] = "Analysis settings ready\n";
inline constexpr char kLogStartConvert[] = "Page analysis started\n";
inline constexpr char kLogSharedStringsOk[] = "Page %d: shared strings written\n"; // page
inline constexpr char kLogWriteSheetOk[] = "Page %d: worksheet written\n"; // page number
inline constexpr char kLogEndWork[] = "Wrote %s from %s"; // the output's path, the PDF's
inline constexpr char kLogSharedStringsInitial[] = "Shared strings: opening the part\n";
inline constexpr char kLogSharedStringsInitialOk[] = "Shared strings: part opened\n";
inline constexpr char kLogPageConverted[] = "Task %d: page %d converted (%d of %d)\n";
inline constexpr char kLogStartTypeset[] = "Numbering the text items\n";
inline constexpr char kLogTypesetOk[] = "Text items numbered\n";
inline constexpr char kLogAllRunTextCount[] = "%d text items\n";
inline constexpr char kLogAllTempRowCount[] = "%d rows before the grid\n";
inline constexpr char kLogAllTempCellCount[] = "%d cells before the grid\n";
inline constexpr char kLogRowsColumns[] = "%d rows, %d columns\n";
inline constexpr char kLogStringItems[] = "%d strings\n";
inline constexpr char kLogMergedItems[] = "%d merged ranges\n";
inline constexpr char kLogCreateSheet[] = "Sheet %d built\n";

// "M_INF", "M_DEBUG", "M_ERROR"; null for anything but a single level bit.
const char* logLevelName(unsigned level);

// Finds the file (creating its folders), deletes it when it was created on an earlier day,
// enables the default levels (every level with SHEETWRIGHT_LOG=debug) and writes the kLogHello
// entry. Returns that entry's result.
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
