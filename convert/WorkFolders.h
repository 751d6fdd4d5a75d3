#pragma once

// WorkFolders: the folders a workbook conversion works in, made from the PDF's path and the
// task's output folder, and their removal at the end of the job.
//
// For /in/report.pdf and the output folder /out (with or without a trailing '/'):
//   result folder   /out/report/ZizOradoResult/     named, never created
//   package folder  /out/report/~SheetwrightFiles/  created; the package parts go here;
//                                                   ~SheetwrightFiles_1/, _2, ... when the
//                                                   name exists (another conversion's)
//   images folder   /out/report/PdfImages/          named, never created
//   output prefix   /out/                           where the container and workbook go
//   PDF folder      /out/report
// With an empty output folder, the work folders go beside the PDF (/in/report/...), the PDF
// folder entry stays empty and the output prefix is the PDF's folder. Where this user cannot
// make folders in /out/report (another user's, in a shared folder such as /tmp; or a file
// of that name), the work folders step aside to /out/report.<uid>/ (then .<uid>_1, ...).
//
// The package folder is marked as this process's (WorkFolderOwner) until it is removed;
// makeFolderSet first removes the package folders of runs that died (killed) in the output
// folder, and never one whose owner is alive or that is no run's.
//
// removeWorkFolders() removes the package folder with its content, then the folder named
// after the PDF only if makeFolderSet created it and it is empty: a folder of that name that
// existed before, and whatever it holds, stays. Removal is best effort and reports nothing.
//
// Paths use '/' and are UTF-8 bytes.

#include "convert/WorkFolderOwner.h"
#include "foundation/IoResult.h"

#include <string>

namespace sw {

class WorkFolders {
public:
    // Fills the five paths and creates the package folder with every missing parent; the
    // folder is a new one, never one that existed, and holds the owner mark
    // (WorkFolderOwner::kOwnerFileName), which is no part of the package. Fails, with the cause,
    // when it could not be made.
    IoStatus makeFolderSet(const std::string& sourcePath, const std::string& outputFolder);

    const std::string& resultFolder() const { return resultFolder_; }
    const std::string& packageFolder() const { return packageFolder_; }
    const std::string& imagesFolder() const { return imagesFolder_; }
    const std::string& outputPrefix() const { return outputPrefix_; }
    const std::string& pdfFolder() const { return pdfFolder_; }

    // The end-of-job removal (see above). Does nothing before makeFolderSet.
    void removeWorkFolders();

private:
    // Makes the package folder inside folderOfPdf (made when missing); false with the cause.
    bool makePackageFolder(const std::string& folderOfPdf, IoError& failure);

    std::string resultFolder_;
    std::string packageFolder_;
    std::string imagesFolder_;
    std::string outputPrefix_;
    std::string pdfFolder_;
    std::string createdFolder_; // the folder named after the PDF, when this job created it
    WorkFolderOwner owner_; // marks the package folder as in use while the job lives
};

// The PDF's file name without its extension: the text after the last '/' and before the
// last '.' of the file name. A name without a '.', or whose only '.' starts it, is whole.
std::string baseName(const std::string& sourcePath);

// The folder part of sourcePath (before its last '/'); "." when it has none.
std::string sourceFolder(const std::string& sourcePath);

// Removes folder with everything in it: subfolders first, then files; symbolic links are
// removed, never followed. Stops at the first file that cannot be deleted, leaving the
// rest. An empty path does nothing. One trailing '/' is ignored. True when the folder is
// gone.
bool removeTree(const std::string& folder);

} // namespace sw
