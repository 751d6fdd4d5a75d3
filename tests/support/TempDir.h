#pragma once

#include <filesystem>
#include <string>

namespace sw::test {

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes. Unique per object, so tests running in parallel never share one.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return root; }
    // A path inside the folder (the file is not created).
    std::filesystem::path file(const std::string& name) const { return root / name; }
    // The same as text, for code that works with string paths: temp / "out/report.pdf".
    std::string operator/(const std::string& relative) const { return (root / relative).string(); }
    // Writes bytes to a file inside the folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path root;
};

} // namespace sw::test
