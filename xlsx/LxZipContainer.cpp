/*
 * Packs the files below a folder into one zip container through minizip. entryNames lists and
 * orders the names, zipFolder skips those left out and passes the others to addFileToZip, which
 * either deflates the file or copies a stream deflated beforehand. A failed entry does not stop
 * the loop: the first failure is kept, the remaining files are still tried, and the container is
 * deleted at the end.
 */
#include "xlsx/LxZipContainer.h"

#include "foundation/FileStream.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace sw {

namespace {

namespace fs = std::filesystem;

constexpr const char* kContentTypes = "[Content_Types].xml";
// The largest 32-bit value, which zip size fields reserve as the mark for Zip64. A file of
// 4294967295 bytes therefore already takes the extension.
constexpr std::uint64_t kZip64Size = 0xFFFFFFFFULL;

// Recurses into subfolders but names each file relative to root, with "/" as separator.
// symlink_status looks at a link itself, which is neither a folder nor a regular file, so links
// are skipped and cannot lead into a cycle. A listing error ends that folder's loop, and names
// found so far stay.
void listFiles(const fs::path& folder, const fs::path& root, std::vector<std::string>& names)
{
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code statusError;
        const fs::file_status status = it->symlink_status(statusError);
        if (fs::is_directory(status)) {
            listFiles(it->path(), root, names);
        } else if (fs::is_regular_file(status)) {
            names.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
}

// The file's modification time as the entry's date; all 0 when the file is not found.
zip_fileinfo entryInfo(const std::string& path)
{
    zip_fileinfo info {};
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0) {
        return info;
    }
    std::tm local {};
    if (::localtime_r(&status.st_mtime, &local) == nullptr) {
        return info;
    }
    // The format counts years from 1980 in seven bits.
    const int year = std::clamp(local.tm_year + 1900, 1980, 2107);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    // minizip takes the full year and a month counted from 0, so tm_mon goes over unchanged while
    // a tm_year of 124 becomes 2024.
    info.tmz_date.tm_year = static_cast<uInt>(year);
    return info;
}

} // namespace

std::vector<std::string> LxZipContainer::entryNames(const std::string& folder)
{
    std::vector<std::string> names;
    listFiles(fs::path(folder), fs::path(folder), names);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // When exactly one of the two is the content types name, it sorts first; otherwise plain
        // byte order decides.
        if ((a == kContentTypes) != (b == kContentTypes)) {
            return a == kContentTypes;
        }
        return a < b;
    });
    return names;
}

// minizip reports that a step failed, not why: errno, cleared before each step, holds the
// system's cause when there is one.
IoStatus LxZipContainer::zipFolder(const std::string& folder, const std::string& containerPath,
    const std::vector<std::string>& leaveOut, const DeflatedParts& deflated)
{
    std::error_code error;
    // symlink_status makes this remove a link itself, even a dangling one, and not the file it
    // points to.
    if (fs::exists(fs::symlink_status(containerPath, error))) {
        fs::remove(containerPath, error);
    }
    errno = 0;
    zipFile container = zipOpen64(containerPath.c_str(), APPEND_STATUS_CREATE);
    if (container == nullptr) {
        const IoError failure = IoError::fromErrno(containerPath);
        std::fprintf(stderr, "error in creating %s\n", containerPath.c_str());
        return failure;
    }
    IoStatus whole;
    const fs::path root(folder);
    // The names are listed after the container was created, so a container inside folder shows up
    // among them and has to be skipped below.
    for (const std::string& name : entryNames(folder)) {
        const auto leftOut = [&name](const std::string& out) {
            // "xl/media/" leaves out "xl/media/image1.png", while "xl/media" without the slash
            // matches an entry of exactly that name.
            return out == name || (!out.empty() && out.back() == '/' && name.starts_with(out));
        };
        if (std::any_of(leaveOut.begin(), leaveOut.end(), leftOut)) {
            continue;
        }
        const std::string path = (root / name).string();
        if (fs::equivalent(path, containerPath, error)) {
            continue; // never pack the container into itself
        }
        const auto copy = deflated.find(name);
        whole.keepFirstFailure(
            addFileToZip(container, path, name, copy != deflated.end() ? &copy->second : nullptr));
    }
    errno = 0;
    if (zipClose(container, nullptr) != ZIP_OK) {
        whole.keepFirstFailure(IoError::fromErrno(containerPath));
        std::fprintf(stderr, "error in closing %s\n", containerPath.c_str());
    }
    // Done after zipClose, when minizip has finished with the file.
    if (!whole) {
        fs::remove(containerPath, error);
    }
    return whole;
}

IoStatus LxZipContainer::addFileToZip(
    void* container, const std::string& path, std::string entryName, const DeflatedPart* deflated)
{
    zip_fileinfo info = entryInfo(path);
    std::error_code error;
    // A stream that stands for its file brings its own size, so the file is not measured and the
    // size comparison below holds by itself.
    const bool standIn = deflated != nullptr && deflated->standsForFile;
    const std::uintmax_t size = standIn ? deflated->size : fs::file_size(path, error);
    const int zip64 = !error && size >= kZip64Size ? 1 : 0;
    // "/xl/a.xml" becomes "xl/a.xml"; a name made up of separators alone becomes empty.
    entryName.erase(0, entryName.find_first_not_of("/\\"));
    // A stream deflated ahead is written as it is (raw) when it is of the file as it is now;
    // without it, the file is deflated here.
    std::error_code cause;
    bool copy = deflated != nullptr && !error && size == deflated->size;
    FileStream file = copy ? FileStream::open(deflated->path, "rb", cause) : FileStream();
    // When the prepared stream cannot be opened, the file itself is deflated instead.
    copy = file.isOpen();
    if (copy) {
        // What deflating here would mark: the text attribute when deflate took it for text.
        info.internal_fa = deflated->text ? Z_TEXT : 0;
    } else {
        file = FileStream::open(path, "rb", cause);
    }

    auto* zip = static_cast<zipFile>(container);
    errno = 0;
    // Zip64 has to be settled here, before any data is written. The raw flag makes minizip store
    // the bytes as they come, and the negative window size means deflate data without a zlib
    // header.
    if (zipOpenNewFileInZip4_64(zip, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
            Z_DEFLATED, Z_DEFAULT_COMPRESSION, copy ? 1 : 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
            nullptr, 0, 0, 0, zip64)
        != ZIP_OK) {
        const IoError failure = IoError::fromErrno(path);
        std::fprintf(stderr, "error in opening %s in zipfile\n", path.c_str());
        return failure;
    }
    // The entry is already open at this point, so it is closed before the failure is returned and
    // the container can take further entries.
    if (!file.isOpen()) {
        std::fprintf(stderr, "error in opening %s for reading\n", path.c_str());
        zipCloseFileInZip(zip);
        return IoError {cause, path};
    }
    std::vector<char> buffer(kBufferSize);
    IoStatus status;
    std::size_t got = 0;
    // A file of 20000 bytes is read as 16384, then 3616, then 0, which ends the loop. An empty
    // file writes nothing. After a read error, the bytes that did arrive are still written, and
    // then the failed status ends the loop.
    do {
        errno = 0;
        got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (got < buffer.size() && std::feof(file.get()) == 0) {
            status = IoError::fromErrno(path);
            std::fprintf(stderr, "error in reading %s\n", path.c_str());
        }
        errno = 0;
        if (got > 0 && zipWriteInFileInZip(zip, buffer.data(), static_cast<unsigned>(got)) < 0) {
            status.keepFirstFailure(IoError::fromErrno(path));
            std::fprintf(stderr, "error in writing %s in the zipfile\n", path.c_str());
        }
    } while (status && got > 0);
    static_cast<void>(file.close()); // read only: a failed close loses nothing
    errno = 0;
    // For a raw entry minizip has not seen the original data, so its size and checksum must be
    // supplied here.
    const int closed = copy ? zipCloseFileInZipRaw64(zip, deflated->size, deflated->crc)
                            : zipCloseFileInZip(zip);
    if (closed != ZIP_OK) {
        status.keepFirstFailure(IoError::fromErrno(path));
        std::fprintf(stderr, "error in closing %s in the zipfile\n", path.c_str());
    }
    return status;
}

} // namespace sw
