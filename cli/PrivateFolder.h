#pragma once

// PrivateFolder: a folder of this process's own under the temporary folder ($TMPDIR, else
// /tmp), readable by the user alone, removed with everything in it when the object goes.
// The command line spools a PDF read from the standard input into one and converts into one
// when the output goes to the standard output.

#include "foundation/IoResult.h"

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

    // Copies everything readable from fd into a new file name inside the folder (mode 0600);
    // returns its path.
    IoResult<std::string> spool(int fd, const std::string& name) const;

private:
    std::string path_;
};

} // namespace sw
