#include "convert/WorkFolders.h"

#include "convert/WorkFolderOwner.h"

#include "foundation/FileDescriptor.h"
#include "foundation/PathText.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace sw {

namespace {

// Package folders of other conversions tried before giving up.
constexpr int kMostPackageFolders = 1000;
// Folders named after the PDF tried (the name itself, then this user's own beside it).
constexpr int kMostFoldersOfPdf = 10;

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

struct CloseListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
};
// A folder listing, closed (with the descriptor it took over) when it goes.
using FolderListing = std::unique_ptr<DIR, CloseListing>;

// Empties the open folder and reports whether every entry went. Stops at the first file that
// cannot be deleted.
bool emptyFolder(FileDescriptor opened)
{
    const int folderFd = opened.get();
    const FolderListing listing(::fdopendir(folderFd));
    if (!listing) {
        return false; // opened closes the descriptor
    }
    static_cast<void>(opened.release()); // the listing owns it now
    bool whole = true;
    while (dirent* entry = ::readdir(listing.get())) {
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
            FileDescriptor child(
                ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            const bool emptied = child.isOpen() && emptyFolder(std::move(child));
            if (!emptied || ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0) {
                whole = false;
            }
        } else if (::unlinkat(folderFd, name.c_str(), 0) != 0) {
            whole = false;
            break;
        }
    }
    return whole;
}

} // namespace

std::string baseName(const std::string& sourcePath)
{
    const std::size_t slash = sourcePath.rfind('/');
    std::string fileName = slash == std::string::npos ? sourcePath : sourcePath.substr(slash + 1);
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

IoStatus WorkFolders::makeFolderSet(const std::string& sourcePath, const std::string& outputFolder)
{
    const bool besidePdf = outputFolder.empty();
    outputPrefix_ = withTrailingSlash(besidePdf ? sourceFolder(sourcePath) : outputFolder);
    // Folders left by runs that were killed go first: their pages must never mix with ours.
    removeAbandonedWorkFoldersOnce(outputPrefix_);

    const std::string named = outputPrefix_ + baseName(sourcePath);
    std::optional<IoError> firstFailure;
    for (int n = 0; n < kMostFoldersOfPdf; ++n) {
        // Where the folder named after the PDF is not this user's to write in (another
        // user's in a shared folder such as /tmp, or a file of that name), the work folders
        // step aside to one of this user's own.
        const std::string folderOfPdf = n == 0 ? named
            : n == 1                           ? named + "." + std::to_string(::geteuid())
                     : named + "." + std::to_string(::geteuid()) + "_" + std::to_string(n - 1);
        pdfFolder_ = besidePdf ? std::string() : folderOfPdf;
        resultFolder_ = folderOfPdf + "/ZizOradoResult/";
        imagesFolder_ = folderOfPdf + "/PdfImages/";
        IoError failure;
        if (makePackageFolder(folderOfPdf, failure)) {
            return owner_.claim(withoutTrailingSlash(packageFolder_), !createdFolder_.empty());
        }
        const std::error_code cause = failure.cause;
        if (!firstFailure) {
            firstFailure = std::move(failure);
        }
        const bool notOurs = cause == std::errc::permission_denied
            || cause == std::errc::operation_not_permitted || cause == std::errc::not_a_directory
            || cause == std::errc::file_exists;
        if (!notOurs) {
            break;
        }
    }
    // Nowhere to work: the names and the cause of the first place tried.
    pdfFolder_ = besidePdf ? std::string() : named;
    resultFolder_ = named + "/ZizOradoResult/";
    imagesFolder_ = named + "/PdfImages/";
    packageFolder_ = named + "/~SheetwrightFiles/";
    return *firstFailure;
}

bool WorkFolders::makePackageFolder(const std::string& folderOfPdf, IoError& failure)
{
    removeAbandonedWorkFolders(folderOfPdf);
    const bool existedBefore = exists(folderOfPdf);
    std::error_code made;
    std::filesystem::create_directories(folderOfPdf, made);
    createdFolder_ = !existedBefore && isFolder(folderOfPdf) ? folderOfPdf : std::string();
    // The package folder is this job's alone: another conversion of a PDF with the same name
    // into the same folder (another process) may be using ~SheetwrightFiles, so the first
    // name this call creates is taken (mkdir fails on an existing name, with no race).
    const std::string first = folderOfPdf + "/~SheetwrightFiles";
    packageFolder_ = first + "/";
    std::error_code cause = std::make_error_code(std::errc::file_exists);
    if (!made) {
        for (int n = 0; n < kMostPackageFolders; ++n) {
            const std::string candidate = n == 0 ? first : first + "_" + std::to_string(n);
            if (::mkdir(candidate.c_str(), 0777) == 0) {
                packageFolder_ = candidate + "/";
                return true;
            }
            if (errno != EEXIST) {
                cause = std::error_code(errno, std::generic_category());
                break;
            }
        }
    }
    if (!createdFolder_.empty()) {
        ::rmdir(createdFolder_.c_str());
        createdFolder_.clear();
    }
    // Why it could not be made (a full disk, a read-only folder): the parents' cause first.
    failure = IoError {made ? made : cause, packageFolder_};
    return false;
}

void WorkFolders::removeWorkFolders()
{
    removeTree(packageFolder_); // still marked as ours while it goes
    owner_.release();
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
    const std::string path = withoutTrailingSlash(folder);
    FileDescriptor folderFd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folderFd.isOpen()) {
        return false;
    }
    return emptyFolder(std::move(folderFd)) && ::rmdir(path.c_str()) == 0;
}

} // namespace sw
