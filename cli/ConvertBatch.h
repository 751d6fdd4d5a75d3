#pragma once

// ConvertBatch: converts the files of one `convert` command in this process, one after
// another, each as a run of its own of the worker the window uses (so one bad file does not
// stop the others). Writes each written path on out and each failure as one line on err,
// "sheetwright convert: FILE: reason". Lives on the thread that runs the command.

#include "cli/ConvertCommand.h"
#include "cli/ConvertOptions.h"
#include "cli/OutputTarget.h"
#include "cli/PrivateFolder.h"
#include "convert/SettingsRecord.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace sw {

class ConvertBatch {
public:
    ConvertBatch(const ConvertOptions& options, const ConvertCommand::Terminal& terminal,
        std::ostream& out, std::ostream& err);

    // The file that holds the PDF read from the standard input: failures name it "-".
    void nameStandardInput(const std::string& path) { spooledInput = path; }

    // Reads the password source and the preferences; false after a reported failure.
    bool prepare();
    // Converts one file; false after a reported failure.
    bool convert(const std::string& file);
    // Whether the file converted last left scans empty (each named in a warning line).
    bool leftScansUnread() const { return lastLeftScans; }

    // Opens the file as a run would: password gets what opened it (asked on the terminal when
    // the file needs one that neither --password-file nor the environment gave) and
    // pageCount its pages. "" on success, else the reason it cannot be converted.
    std::string openDocument(const std::string& file, std::string& password, int& pageCount);
    // Whether --password-file or the environment gave a password.
    bool hasGivenPassword() const { return givenPassword.has_value(); }
    // From now on encrypted files are opened with this password (one asked for already).
    void givePassword(const std::string& password) { givenPassword = password; }

private:
    bool failFile(const std::string& file, const std::string& reason);
    // The folder the output goes into, made when missing; "" or the reason.
    std::string outputFolder(std::string& folder);
    // Runs the worker on the one task; the task's final Status, failure gets the reason.
    std::string runTask(const std::string& file, int pageCount, std::string& password,
        const std::string& folder, std::string& path, std::string& failure);

    const ConvertOptions& options;
    const ConvertCommand::Terminal& terminal;
    std::ostream& out;
    std::ostream& err;
    std::optional<std::string> givenPassword;
    std::string spooledInput;
    OutputTarget target; // what --output names
    // An output into a stream (-o -, a device): the conversion's folder, removed afterwards.
    std::unique_ptr<PrivateFolder> outputScratch;
    SettingsRecord preferences;
    bool lastLeftScans = false;
};

} // namespace sw
