#pragma once

// OutputTarget: where `convert -o NAME` puts the finished output. What NAME is on disk is
// looked at once before anything converts and decides how the output gets there:
//
//   -                        the standard output
//   nothing                  the file takes the name (never over a file that appears meanwhile)
//   a regular file           refused unless --force, which replaces it
//   a symbolic link          to a character device or a FIFO: written into as those are;
//                            otherwise --force replaces the link itself (in its own folder),
//                            never the file it points to
//   a character device, FIFO written into, never replaced or removed (/dev/stdout, /dev/null,
//                            a named pipe); --force is not needed
//   a block device, a socket refused
//   a folder                 refused (use -d)
//
// Outputs written into a stream (the standard output, a device, a FIFO) are converted in a
// private folder first and copied in whole when finished; their path is not printed, since the
// standard output may be the stream itself. Failures are one-line reasons ("" on success).

#include <iosfwd>
#include <string>

namespace sw {

class OutputTarget {
public:
    enum class Kind {
        standardOutput, // -o -
        file, // the output takes the name
        stream, // a device or FIFO, written into
    };

    // Looks at name (the -o value) on disk; "" or why it cannot be an output.
    std::string decide(const std::string& name, bool force);

    Kind kind() const { return kind_; }
    // The conversion goes into a private folder and is copied into the target afterwards.
    bool isStream() const { return kind_ != Kind::file; }

    // Puts the finished file at path in place: moved to the name (path then holds it) or
    // copied into the stream and removed. out is the command's standard output, used for
    // -o - when standardOutput is negative (a test's stream); otherwise the copy goes to that
    // descriptor. "" or the reason.
    std::string place(std::string& path, std::ostream& out, int standardOutput) const;

private:
    std::string copyInto(const std::string& path, int fd, const std::string& where) const;

    std::string name_;
    Kind kind_ = Kind::file;
    bool force_ = false;
};

} // namespace sw
