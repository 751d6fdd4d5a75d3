#pragma once

#include <functional>
#include <string>

namespace sw {

// Process-wide set-up of the PDF library. Its global parameters object is created once, on
// first need, from CMAP/cmapfile beside the executable, and kept until the process ends: the
// window thread opens documents (page counts, password checks) while a conversion runs on
// the worker, so the object must never be replaced under a running open. The library's
// diagnostics never reach the terminal; they go to the handler set here, or are dropped.
class PdfLibrary {
public:
    using DiagnosticHandler = std::function<void(const std::string& message)>;

    // Creates the global parameters the first time it is called; safe from any thread and
    // cheap afterwards. Every entry point that opens a document calls it.
    static void ensureInitialized();

    // The configuration file that is (or will be) read: <program folder>/CMAP/cmapfile.
    static std::string configFilePath();

    // The poppler-data folder in use after initialisation; empty means the library default.
    static std::string dataFolder();

    // Receives each diagnostic of the library and each problem of the configuration file,
    // one line of text each, from whichever thread raised it; the handler must be
    // thread-safe. An empty handler drops them (the default).
    static void setDiagnosticHandler(DiagnosticHandler handler);
};

} // namespace sw
