/*
 * Tells work folders in use from those left by dead runs, by a locked mark file in each. claim()
 * creates the mark, locks it and writes the record. A sweep lists the subfolders with a work
 * folder's name, tries the same lock without waiting, and removes a folder only when it gets the
 * lock, reads a whole record and finds the mark still at its path. The set of output folders
 * already swept is shared by the threads of the process, under a mutex.
 */
#include "convert/WorkFolderOwner.h"

#include "convert/WorkFolders.h"
#include "foundation/LxLog.h"
#include "foundation/PathText.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sw {

namespace {

constexpr char kWorkFolderName[] = "~SheetwrightFiles";

struct CloseListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
};

// The names of the folders inside folder for which keep() holds.
template <typename Keep> std::vector<std::string> subfolders(const std::string& folder, Keep keep)
{
    // The names are gathered before the caller acts on them, so removing folders never disturbs a
    // listing being read. A folder that cannot be opened gives no names.
    std::vector<std::string> names;
    const std::unique_ptr<DIR, CloseListing> listing(::opendir(folder.c_str()));
    if (!listing) {
        return names;
    }
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !keep(name)) {
            continue;
        }
        // Some file systems report no entry type, so DT_UNKNOWN passes too; a plain file let
        // through has no mark inside it to open, and is passed over then.
        if (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN) {
            names.push_back(name);
        }
    }
    return names;
}

// What an owner record says; complete only when the whole line was written.
struct OwnerRecord {
    bool complete = false;
    long pid = 0;
    long long started = 0;
    int parent = 0;
};

OwnerRecord readRecord(int fd)
{
    char text[128] = {};
    const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
    OwnerRecord record;
    // The newline is written last, so a text without it was cut short and its numbers may be too:
    // "pid 12" could be the start of 1234.
    if (length <= 0 || text[length - 1] != '\n') {
        return record;
    }
    record.complete = std::sscanf(text, "pid %ld started %lld parent %d", &record.pid,
                          &record.started, &record.parent)
        == 3;
    return record;
}

// Device and inode together identify a file. lstat looks at the name itself, so a symbolic link at
// path does not match the file it points to.
bool sameFile(int fd, const std::string& path)
{
    struct stat opened { };
    struct stat named { };
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Removes workFolder when its mark says its owner is gone; true when it did.
bool removeMarkedFolder(const std::string& workFolder, bool& parentCreated)
{
    const std::string mark = workFolder + "/" + WorkFolderOwner::kOwnerFileName;
    FileDescriptor lock(::open(mark.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    // flock belongs to the open file, not to the process, so a folder that this same process holds
    // through another descriptor is refused as well.
    if (!lock.isOpen() || ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        return false; // no mark (not a run's), or its owner is alive
    }
    // A mark removed and made anew while this waited belongs to a new owner.
    const OwnerRecord record = readRecord(lock.get());
    if (!record.complete || !sameFile(lock.get(), mark)) {
        return false;
    }
    removeTree(workFolder); // under the lock, so no other sweep works on it meanwhile
    logMessage(kLogInfo, "Removed the work folder %s of process %ld, which is no longer running\n",
        workFolder.c_str(), record.pid);
    parentCreated = record.parent != 0;
    return true;
}

} // namespace

IoStatus WorkFolderOwner::claim(const std::string& folder, bool createdParent)
{
    const std::string mark = withTrailingSlash(folder) + kOwnerFileName;
    FileDescriptor lock(
        ::open(mark.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    // This waits instead of failing: a sweep may hold the new, still empty mark for a moment, but
    // finds no whole record in it and lets go.
    if (!lock.isOpen() || ::flock(lock.get(), LOCK_EX) != 0) {
        return IoError::fromErrno(mark);
    }
    char record[96];
    const int length = std::snprintf(record, sizeof record, "pid %ld started %lld parent %d\n",
        static_cast<long>(::getpid()), static_cast<long long>(std::time(nullptr)),
        createdParent ? 1 : 0);
    if (::write(lock.get(), record, static_cast<std::size_t>(length)) != length) {
        return IoError::fromErrno(mark);
    }
    // Kept only once the record is whole; on the returns above, the local descriptor closes and
    // drops the lock.
    lock_ = std::move(lock);
    return {};
}

bool removeIfAbandoned(const std::string& folder)
{
    bool parentCreated = false;
    return removeMarkedFolder(withoutTrailingSlash(folder), parentCreated);
}

// Digits alone may follow the underscore: "~SheetwrightFiles_12" passes, while
// "~SheetwrightFiles_" and "~SheetwrightFiles_1a" do not.
bool isWorkFolderName(const std::string& name)
{
    const std::string stem = kWorkFolderName;
    if (name.compare(0, stem.size(), stem) != 0) {
        return false;
    }
    const std::string rest = name.substr(stem.size());
    return rest.empty()
        || (rest.size() > 1 && rest[0] == '_'
            && rest.find_first_not_of("0123456789", 1) == std::string::npos);
}

int removeAbandonedWorkFolders(const std::string& folder)
{
    const std::string base = withoutTrailingSlash(folder);
    int removed = 0;
    bool parentCreated = false;
    for (const std::string& name : subfolders(base, isWorkFolderName)) {
        bool created = false;
        if (removeMarkedFolder(std::string(base).append("/").append(name), created)) {
            ++removed;
            // One removed run that had created the folder is enough; work folders that stayed have
            // no say, but they keep rmdir from succeeding.
            parentCreated = parentCreated || created;
        }
    }
    if (parentCreated) {
        ::rmdir(base.c_str()); // fails, as it should, while anything else is in it
    }
    return removed;
}

void removeAbandonedWorkFoldersOnce(const std::string& outputFolder)
{
    static std::mutex lock;
    static std::set<std::string> swept;
    const std::string base = withoutTrailingSlash(outputFolder);
    {
        const std::lock_guard<std::mutex> hold(lock);
        // The name is entered before the sweep and the mutex covers only the set, so a second
        // thread returns at once, perhaps while the first is still sweeping.
        if (!swept.insert(base).second) {
            return;
        }
    }
    for (const std::string& name : subfolders(base, [](const std::string&) { return true; })) {
        removeAbandonedWorkFolders(std::string(base).append("/").append(name));
    }
}

} // namespace sw
