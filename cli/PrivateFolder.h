#pragma once

// PrivateFolder: a folder of this process's own under the temporary folder ($TMPDIR, else
// /tmp), readable by the user alone, removed with everything in it when the object goes. The
// command line spools a PDF read from the standard input into one and converts into one when
// the output goes into a stream (the standard output, a device, a pipe).
//
// The folder carries an owner mark (WorkFolderOwner) for its life, so that what a killed run
// left behind is found: every `convert` (and the first make() of a process) removes the
// private folders of this user whose owner is gone. Nothing of a run outlives it, however it ends,
// beyond the next run's start.

#include "convert/WorkFolderOwner.h"
#include "foundation/IoResult.h"

#include <cstdint>
#include <string>

namespace sw {

class PrivateFolder {
public:
    PrivateFolder() = default;
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // Makes the folder; fails with the cause when it cannot be made.
    IoStatus make();
    // "" before make() succeeded.
    const std::string& path() const { return path_; }

    // What spoolPdf() refuses, beyond a failed read or write.
    enum class Refusal { none, notPdf, tooLarge, interrupted };

    // Copies a PDF arriving on fd into a new file name inside the folder (mode 0600) and
    // returns its path. The copy stops early, with refusal set, once the first bytes show it
    // is no PDF ("%PDF" within the first 1,024, where the PDF library looks), once more than
    // mostBytes arrived, or on an interrupt (Interrupts); the partial file then goes.
    IoResult<std::string> spoolPdf(
        int fd, const std::string& name, std::uint64_t mostBytes, Refusal& refusal) const;

    // Removes this user's private folders under the temporary folder whose owner is no
    // longer running; returns how many.
    static int removeAbandoned();
    // The same, once per process (make() does it first).
    static void removeAbandonedOnce();

private:
    std::string path_;
    WorkFolderOwner owner_; // the mark, held while the folder lives
};

} // namespace sw
