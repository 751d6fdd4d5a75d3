#pragma once

// WorkFolderOwner: marks a work folder as the live property of this process, so that a later
// conversion into the same output folder can tell a folder left behind by a run that was
// killed from one in use, and removes only the former.
//
// The mark is a file in the work folder (kOwnerFileName) holding "pid <pid> started <time>
// parent <0|1>\n" (parent 1: the run also created the folder above it). The owner holds an
// exclusive flock on it for as long as the folder is in use; the kernel drops the lock when
// the process dies, however it dies. The record is written only after the lock is taken, so
// a folder whose mark is unlocked and complete belongs to nobody. A folder without a mark
// (a user's own, or one whose run died in its first instant) is never touched.
//
// Failure: claim() returns the cause when the mark cannot be made; removal of abandoned
// folders is best effort and logs each folder it removed.

#include "foundation/FileDescriptor.h"
#include "foundation/IoResult.h"

#include <string>

namespace sw {

class WorkFolderOwner {
public:
    // The mark's name inside a work folder; never part of an output.
    static constexpr const char* kOwnerFileName = ".sheetwright-owner";

    // Marks folder (which this process has just created) as its own; createdParent says
    // whether the folder above it was created for it too.
    IoStatus claim(const std::string& folder, bool createdParent);

    // Lets go of the mark (after the folder was removed).
    void release() { lock_.close(); }

private:
    FileDescriptor lock_;
};

// Removes folder (any folder a WorkFolderOwner marked) when its owner is no longer alive;
// true when it did. A folder without a complete mark stays.
bool removeIfAbandoned(const std::string& folder);

// The names work folders are given: "~SheetwrightFiles", "~SheetwrightFiles_1", ...
bool isWorkFolderName(const std::string& name);

// Removes every work folder inside folder whose owner is no longer alive, and then folder
// itself when the dead run created it and it is now empty. Returns the number of work
// folders removed.
int removeAbandonedWorkFolders(const std::string& folder);

// The same for every folder inside outputFolder (where work folders are made, one per PDF
// name), at most once per process for each output folder: it reads the whole folder.
void removeAbandonedWorkFoldersOnce(const std::string& outputFolder);

} // namespace sw
