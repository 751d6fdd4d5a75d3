#include "convert/WorkFolders.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace sw {

namespace {

// Package folders of other conversions tried before giving up.
constexpr int kMostPackageFolders = 1000;

bool isFolder(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0;
}

// Empties the folder open as folderFd (which this takes over) and reports whether every
// entry went. Stops at the first file that cannot be deleted.
bool emptyFolder(int folderFd)
{
    DIR* listing = ::fdopendir(folderFd);
    if (listing == nullptr) {
        ::close(folderFd);
        return false;
    }
    bool whole = true;
    while (dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info { };
            folder = ::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
                && S_ISDIR(info.st_mode);
        }
        if (folder) {
            const int childFd
                = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            const bool emptied = childFd >= 0 && emptyFolder(childFd);
            if (!emptied || ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0) {
                whole = false;
            }
        } else if (::unlinkat(folderFd, name.c_str(), 0) != 0) {
            whole = false;
            break;
        }
    }
    ::closedir(listing);
    return whole;
}

} // namespace

std::string baseName(const std::string& sourcePath)
{
    const std::size_t slash = sourcePath.rfind('/');
    const std::string fileName
        = slash == std::string::npos ? sourcePath : sourcePath.substr(slash + 1);
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return fileName;
    }
    return fileName.substr(0, dot);
}

std::string sourceFolder(const std::string& sourcePath)
{
    const std::size_t slash = sourcePath.rfind('/');
    return slash == std::string::npos ? std::string(".") : sourcePath.substr(0, slash);
}

bool WorkFolders::makeFolderSet(const std::string& sourcePath, const std::string& outputFolder)
{
    std::string trimmed = outputFolder;
    if (!trimmed.empty() && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    std::string folderOfPdf;
    if (outputFolder.empty()) {
        const std::string besidePdf = sourceFolder(sourcePath);
        outputPrefix_ = besidePdf + "/";
        folderOfPdf = besidePdf + "/" + baseName(sourcePath);
        pdfFolder_.clear();
    } else {
        outputPrefix_ = trimmed + "/";
        folderOfPdf = trimmed + "/" + baseName(sourcePath);
        pdfFolder_ = folderOfPdf;
    }
    resultFolder_ = folderOfPdf + "/ZizOradoResult/";
    imagesFolder_ = folderOfPdf + "/PdfImages/";

    const bool existedBefore = exists(folderOfPdf);
    std::error_code made;
    std::filesystem::create_directories(folderOfPdf, made);
    createdFolder_ = !existedBefore && isFolder(folderOfPdf) ? folderOfPdf : std::string();
    // The package folder is this job's alone: another conversion of a PDF with the same name
    // into the same folder (another process) may be using ~SheetwrightFiles, so the first
    // name this call creates is taken (mkdir fails on an existing name, with no race).
    const std::string first = folderOfPdf + "/~SheetwrightFiles";
    packageFolder_ = first + "/";
    for (int n = 0; n < kMostPackageFolders; ++n) {
        const std::string candidate = n == 0 ? first : first + "_" + std::to_string(n);
        if (::mkdir(candidate.c_str(), 0777) == 0) {
            packageFolder_ = candidate + "/";
            return true;
        }
        if (errno != EEXIST) {
            break; // errno says why: a full disk, a read-only folder
        }
    }
    if (made) {
        errno = made.value();
    }
    return false;
}

void WorkFolders::removeWorkFolders()
{
    removeTree(packageFolder_);
    if (!createdFolder_.empty()) {
        ::rmdir(createdFolder_.c_str()); // fails, as it should, when something else is in it
        createdFolder_.clear();
    }
}

bool removeTree(const std::string& folder)
{
    if (folder.empty()) {
        return false;
    }
    std::string path = folder;
    if (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    const int folderFd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0) {
        return false;
    }
    return emptyFolder(folderFd) && ::rmdir(path.c_str()) == 0;
}

} // namespace sw
