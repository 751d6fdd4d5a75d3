#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace sw::test {

// Runs part of a test in a child process in which one folder has no room, or is read-only,
// without touching the real file system and without root rights: the child gets a private
// mount namespace (inside a user namespace when not root) and a tmpfs of the given size, or
// a read-only one, on the folder. Where the kernel refuses namespaces, a full folder is
// simulated by a file size limit (writes past `bytes` then fail with EFBIG instead of
// ENOSPC), and a read-only one by taking the write permission away (not possible for root:
// the outcome then says so and does not run).
//
// body runs in the child; its text comes back in the outcome. Whatever body changes in the
// process stays in the child. The folder must exist.
class SmallFolder {
public:
    enum class Kind { Full, ReadOnly };

    struct Outcome {
        bool ran = false; // false: the folder could not be set up (why says why)
        std::string why;
        std::string how; // "tmpfs", "file size limit" or "no write permission"
        std::string report; // what body returned, or how the child died
    };

    static Outcome run(const std::string& folder, Kind kind, std::size_t bytes,
        const std::function<std::string()>& body);

    // The error text a write into such a folder gives for its `how`: "No space left on
    // device", "File too large", "Read-only file system" or "Permission denied".
    static std::string errorText(const std::string& how, Kind kind);
};

} // namespace sw::test
