/*
 * Sets up the PDF library once per process and routes its diagnostics to a replaceable handler.
 * The first ensureInitialized() installs the error callback, loads the configuration and creates
 * the global parameters; library errors and configuration problems both pass through report(). A
 * handler must be set before that first call to receive the messages of set-up.
 */
#include "convert/PdfLibrary.h"

#include "convert/CmapConfig.h"
#include "foundation/ProgramFolder.h"

#include <Error.h>
#include <GlobalParams.h>

#include <filesystem>
#include <mutex>

namespace sw {

namespace {

std::mutex handlerMutex;
PdfLibrary::DiagnosticHandler handler;

std::once_flag initOnce;
std::string usedDataFolder;

void report(const std::string& message)
{
    // The handler is copied under the lock and called outside it, so it may itself call
    // setDiagnosticHandler() without deadlock. A handler just replaced can still receive a message
    // already under way.
    PdfLibrary::DiagnosticHandler current;
    {
        std::lock_guard lock(handlerMutex);
        current = handler;
    }
    if (current) {
        current(message);
    }
}

const char* categoryName(ErrorCategory category)
{
    switch (category) {
    case errSyntaxWarning:
        return "Syntax Warning";
    case errSyntaxError:
        return "Syntax Error";
    case errConfig:
        return "Config Error";
    case errCommandLine:
        return "Command Line Error";
    case errIO:
        return "I/O Error";
    case errNotAllowed:
        return "Permission Error";
    case errUnimplemented:
        return "Unimplemented Feature";
    case errInternal:
        return "Internal Error";
    }
    return "Error";
}

void onLibraryError(ErrorCategory category, Goffset pos, const char* msg)
{
    std::string line = std::string("PDF library: ") + categoryName(category);
    // A negative position means the message belongs to no place in the file, so none is printed.
    if (pos >= 0) {
        line += " (" + std::to_string(static_cast<long long>(pos)) + ")";
    }
    line += ": ";
    line += msg ? msg : "";
    report(line);
}

void initialize()
{
    // Installed before anything else so that nothing the library says during set-up
    // reaches the terminal.
    setErrorCallback(&onLibraryError);
    const CmapConfig config = CmapConfig::load(PdfLibrary::configFilePath());
    for (const std::string& problem : config.problems) {
        report("CMAP/cmapfile: " + problem);
    }
    usedDataFolder = config.popplerDataFolder;
    globalParams
        = std::make_unique<GlobalParams>(usedDataFolder.empty() ? nullptr : usedDataFolder.c_str());
}

} // namespace

void PdfLibrary::ensureInitialized()
{
    // Threads arriving during set-up wait until it is done. A handler must not call this or
    // dataFolder() while set-up is reporting to it, since call_once would then wait for itself.
    std::call_once(initOnce, initialize);
}

std::string PdfLibrary::configFilePath()
{
    std::error_code ec;
    std::filesystem::path folder = programFolder(ec);
    // Without a program folder the path is built from the current directory.
    if (ec) {
        folder = std::filesystem::current_path(ec);
    }
    return (folder / "CMAP" / "cmapfile").string();
}

std::string PdfLibrary::dataFolder()
{
    // Set-up writes the folder name, so it has to be complete before the name is read.
    ensureInitialized();
    return usedDataFolder;
}

void PdfLibrary::setDiagnosticHandler(DiagnosticHandler newHandler)
{
    std::lock_guard lock(handlerMutex);
    handler = std::move(newHandler);
}

} // namespace sw
