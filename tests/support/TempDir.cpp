/*
 * Makes a uniquely named folder on construction, writes test files into it and deletes the whole
 * tree on destruction.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace sw::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "sheetwright-test-XXXXXX");
    // mkdtemp replaces the X characters in place, so it needs a writable, zero-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    root = buffer.data();
}

TempDir::~TempDir()
{
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path path = file(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in the same failed state, so this catches it too. Missing
    // parent folders are not created.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return path;
}

} // namespace sw::test
