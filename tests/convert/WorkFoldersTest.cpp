/*
 * Checks how a conversion's work folders are named, created, kept apart and removed, on real
 * directories under a TempDir wherever the disk is involved. The usual path is makeFolderSet, then
 * files written below packageFolder() as a conversion would write them, then removeWorkFolders and
 * a look at what is left. Runs that died are real ones: a forked child makes its folders and kills
 * itself, so that none of its cleanup runs. When the tests run as root, a second user is had by
 * changing ids in a child process.
 */
#include "tests/support/TempDir.h"

#include "convert/WorkFolders.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sw;
using sw::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Parent folders are made first because std::ofstream creates only the file, never the folders
// above it.
void touch(const std::string& path, const std::string& text = "x")
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

} // namespace

TEST(WorkFolders, BaseNameIsTheFileNameWithoutItsExtension)
{
    // Only the last dot of the last path component starts an extension: "q1.sales.pdf" loses just
    // ".pdf", and the dot in "/in.d/report" belongs to a folder. A name that begins with its only
    // dot, ".pdf", is kept whole, as there would be nothing left of it.
    const struct {
        const char* source;
        const char* base;
    } cases[] = {
        {"/in/report.pdf", "report"},
        {"/in/q1.sales.pdf", "q1.sales"},
        {"/in/README", "README"},
        {"/in.d/report", "report"},
        {"/in/report.", "report"},
        {"/in/.pdf", ".pdf"},
        {"report.pdf", "report"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(baseName(c.source), c.base) << c.source;
    }
}

TEST(WorkFolders, FolderSetForAnOutputFolderWithOrWithoutTrailingSlash)
{
    TempDir temp;
    const std::string out = temp / "out";
    // Both spellings must give the same paths, without a double slash. The second round also
    // relies on the first having removed out/report, since a folder that exists before the job is
    // kept by removeWorkFolders.
    for (const std::string& given : {out, out + "/"}) {
        SCOPED_TRACE(given);
        WorkFolders folders;
        EXPECT_TRUE(folders.makeFolderSet("/in/report.pdf", given));
        EXPECT_EQ(folders.packageFolder(), out + "/report/~SheetwrightFiles/");
        EXPECT_EQ(folders.resultFolder(), out + "/report/ZizOradoResult/");
        EXPECT_EQ(folders.imagesFolder(), out + "/report/PdfImages/");
        EXPECT_EQ(folders.outputPrefix(), out + "/");
        EXPECT_EQ(folders.pdfFolder(), out + "/report");
        EXPECT_TRUE(fs::is_directory(folders.packageFolder()));
        // Only the package folder is created up front; the result and images folders are just
        // names at this point.
        EXPECT_FALSE(fs::exists(folders.resultFolder()));
        EXPECT_FALSE(fs::exists(folders.imagesFolder()));

        // The file lies two levels down, so removal has to descend into the package folder and
        // cannot merely delete an empty one.
        touch(folders.packageFolder() + "xl/worksheets/sheet1.xml");
        folders.removeWorkFolders();
        EXPECT_FALSE(fs::exists(out + "/report")) << "the job made it, the job removes it";
        EXPECT_TRUE(fs::is_directory(out)) << "the output folder stays";
    }
}

TEST(WorkFolders, EmptyOutputFolderPutsTheWorkBesideThePdf)
{
    TempDir temp;
    WorkFolders folders;
    // The folder "in" does not exist yet, so makeFolderSet has to create it as well. It still
    // stays after removal; only q1.sales, named after the PDF, goes.
    EXPECT_TRUE(folders.makeFolderSet(temp / "in/q1.sales.pdf", ""));
    EXPECT_EQ(folders.packageFolder(), temp / "in/q1.sales/~SheetwrightFiles/");
    EXPECT_EQ(folders.outputPrefix(), temp / "in/");
    // Without an output folder pdfFolder() is empty although in/q1.sales exists on disk, so it
    // cannot be used to find the work folder in this case.
    EXPECT_EQ(folders.pdfFolder(), "");
    folders.removeWorkFolders();
    EXPECT_FALSE(fs::exists(temp / "in/q1.sales"));
    EXPECT_TRUE(fs::is_directory(temp / "in"));
}

TEST(WorkFolders, RemovalLeavesWhatExistedBeforeTheJob)
{
    // In each row folderStays equals folderExisted: the PDF's folder goes only if the job made it,
    // whether or not it held anything. The job's package folder goes in all four rows.
    const struct {
        const char* name;
        bool folderExisted;
        bool foreignFile;
        bool packageExisted;
        bool folderStays;
    } cases[] = {
        {"new folder", false, false, false, false},
        {"existing empty folder", true, false, false, true},
        {"existing folder with a file", true, true, false, true},
        {"leftover package folder", true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir temp;
        const std::string pdfFolder = temp / "out/report";
        if (c.folderExisted) {
            fs::create_directories(pdfFolder);
        }
        if (c.foreignFile) {
            touch(pdfFolder + "/notes.txt", "mine");
        }
        if (c.packageExisted) {
            touch(pdfFolder + "/~SheetwrightFiles/stale.xml");
        }
        WorkFolders folders;
        ASSERT_TRUE(folders.makeFolderSet("/in/report.pdf", temp / "out"));
        touch(folders.packageFolder() + "[Content_Types].xml");
        // The workbook lies beside the PDF's folder and shares the start of its name, so a removal
        // that matched by prefix instead of by exact folder would take it too.
        touch(temp / "out/report_20260328143005.xlsx");
        folders.removeWorkFolders();

        // Asking the object for the path keeps this check valid whichever package folder name the
        // run was given next to a leftover one.
        EXPECT_FALSE(fs::exists(folders.packageFolder()));
        EXPECT_EQ(fs::exists(pdfFolder), c.folderStays);
        if (c.foreignFile) {
            std::ifstream notes(pdfFolder + "/notes.txt");
            std::string text;
            notes >> text;
            EXPECT_EQ(text, "mine");
        }
        EXPECT_TRUE(fs::exists(temp / "out/report_20260328143005.xlsx"));
    }
}

TEST(WorkFolders, ConversionsOfSameNamedPdfsAtOnceGetPackageFoldersOfTheirOwn)
{
    TempDir temp;
    WorkFolders first;
    WorkFolders second;
    // Both PDFs have the base name "report" and so share out/report. The first run holds the plain
    // package name while it is live, and the second has to move on to the suffix _1.
    ASSERT_TRUE(first.makeFolderSet("/a/report.pdf", temp / "out"));
    ASSERT_TRUE(second.makeFolderSet("/b/report.pdf", temp / "out"));
    EXPECT_EQ(first.packageFolder(), temp / "out/report/~SheetwrightFiles/");
    EXPECT_EQ(second.packageFolder(), temp / "out/report/~SheetwrightFiles_1/");
    touch(first.packageFolder() + "xl/workbook.xml", "first");
    touch(second.packageFolder() + "xl/workbook.xml", "second");

    // The first run finishes while the second still works in the same out/report, so its removal
    // may take neither the shared folder nor the package folder next to its own.
    first.removeWorkFolders();
    std::ifstream kept(second.packageFolder() + "xl/workbook.xml");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "second") << "the other conversion's parts are untouched";
    second.removeWorkFolders();
    EXPECT_FALSE(fs::exists(temp / "out/report/~SheetwrightFiles_1"));
}

TEST(WorkFolders, RemoveTreeRemovesContentButFollowsNoLinks)
{
    TempDir temp;
    const std::string tree = temp / "tree";
    touch(tree + "/a.txt");
    touch(tree + "/sub/b.txt");
    touch(tree + "/sub/deeper/c.txt");
    fs::create_directories(tree + "/empty");
    touch(temp / "outside/keep.txt");
    // One link leads to a folder and one to a file, both outside the tree. Removal must delete the
    // links themselves; descending through the first would delete outside/keep.txt.
    fs::create_directory_symlink(temp / "outside", tree + "/sub/link-to-folder");
    fs::create_symlink(temp / "outside/keep.txt", tree + "/link-to-file");

    // An empty path and a path that no longer exists both give false, while a trailing slash is
    // accepted.
    EXPECT_FALSE(removeTree(""));
    EXPECT_TRUE(removeTree(tree + "/"));
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_TRUE(fs::exists(temp / "outside/keep.txt"));
    EXPECT_FALSE(removeTree(tree)) << "nothing left to remove";
}

TEST(WorkFolders, RemoveTreeStopsAtAFileItCannotDelete)
{
    // Root is not held back by permission bits, so the deletion below would succeed and the test
    // would prove nothing.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root deletes files in read-only folders; run as a normal user";
    }
    TempDir temp;
    const std::string tree = temp / "tree";
    touch(tree + "/locked/file.txt");
    touch(tree + "/other.txt");
    // Deleting a file needs write permission on its folder, not on the file. With read and execute
    // only, "locked" can be listed and entered, but file.txt cannot be unlinked.
    fs::permissions(tree + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(removeTree(tree));
    EXPECT_TRUE(fs::exists(tree + "/locked/file.txt"));
    // Write permission comes back so that the folder can be emptied again.
    fs::permissions(tree + "/locked", fs::perms::owner_all);
}

namespace {

// Makes the work folders of pdf in out in a child process, writes a sheet there and dies
// there as if killed.
void dieWhileConverting(const std::string& pdf, const std::string& out)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WorkFolders dying;
        if (dying.makeFolderSet(pdf, out)) {
            touch(dying.packageFolder() + "xl/worksheets/sheet1.xml", "dead");
        }
        // SIGKILL cannot be caught, so neither the destructor of dying nor any exit handler runs
        // and the folders stay on disk. The child dies the same way when makeFolderSet fails; only
        // looking for the sheet tells the two apart.
        raise(SIGKILL);
    }
    int status = 0;
    // Waiting ensures that the child is really gone before a later run judges its folders. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

} // namespace

TEST(WorkFolders, FoldersOfRunsThatDiedGoWhileLiveAndForeignOnesStay)
{
    TempDir temp;
    const std::string out = temp / "out";
    dieWhileConverting("/a/report.pdf", out);
    ASSERT_TRUE(fs::exists(out + "/report/~SheetwrightFiles/xl/worksheets/sheet1.xml"));
    // A later run of another PDF into the folder clears it; the dead run had made
    // out/report too.
    dieWhileConverting("/a/other.pdf", out);
    EXPECT_FALSE(fs::exists(out + "/report"));
    ASSERT_TRUE(fs::exists(out + "/other/~SheetwrightFiles/xl/worksheets/sheet1.xml"));
    // The name fits the pattern of a run's folder, but no run made it. A matching name alone must
    // therefore not be enough for deletion.
    touch(out + "/report/~SheetwrightFiles_7/mine.txt", "a user's own folder of that name");

    WorkFolders live;
    ASSERT_TRUE(live.makeFolderSet("/b/report.pdf", out));
    // The plain name is free again, because the run for other.pdf cleared the dead one, and the
    // foreign _7 does not push the numbering up.
    EXPECT_EQ(live.packageFolder(), out + "/report/~SheetwrightFiles/");
    EXPECT_FALSE(fs::exists(out + "/other")) << "the dead run made it; it is empty now";
    EXPECT_TRUE(fs::exists(out + "/report/~SheetwrightFiles_7/mine.txt"));

    // A live run's folder is never taken for a dead one's.
    touch(live.packageFolder() + "xl/workbook.xml", "live");
    WorkFolders next;
    ASSERT_TRUE(next.makeFolderSet("/c/report.pdf", out));
    EXPECT_EQ(next.packageFolder(), out + "/report/~SheetwrightFiles_1/");
    EXPECT_TRUE(fs::exists(live.packageFolder() + "xl/workbook.xml"));
    // Three folders with matching names are present here: the plain one and _1 of live runs, and
    // the foreign _7. None of them counts as abandoned, hence 0.
    EXPECT_EQ(removeAbandonedWorkFolders(out + "/report"), 0);
    EXPECT_TRUE(fs::exists(out + "/report/~SheetwrightFiles_7/mine.txt"));
    next.removeWorkFolders();
    live.removeWorkFolders();
}

namespace {

// Runs work in a child process (as the user nobody when this process is root) and returns
// what it wrote.
std::string inAnotherProcess(bool asNobody, const std::function<std::string()>& work)
{
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        ::close(ends[0]);
        std::string text = "cannot become nobody";
        // Groups and group id are changed before the user id, because a process that has given up
        // root may no longer change them. The chain stops at the first failure, and work then does
        // not run under the wrong user; the parent gets the preset text instead.
        if (!asNobody
            || (setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0
                && setresuid(65534, 65534, 65534) == 0)) {
            text = work();
        }
        const ssize_t written = ::write(ends[1], text.data(), text.size());
        // _exit leaves out the exit handlers and the flushing of stdio buffers that the child
        // copied from the test program, which would otherwise happen twice.
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    ::close(ends[1]);
    std::string text;
    char buffer[4096];
    // read returns 0 only once no write end is open, which is why the parent closed its own first.
    // Draining the pipe before waitpid also matters: a child blocked on a full pipe would never
    // exit.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return text;
}

} // namespace

// In a folder every user writes in (mode 1777, like /tmp), a folder named after the PDF that
// is not this user's to write in (another user's, left by a run that died) does not block
// the conversion: the work steps aside to a folder of this user's own, which goes with it.
TEST(WorkFolders, AnotherUsersFolderOfTheSameNameInASharedFolderIsSteppedAround)
{
    TempDir temp;
    const bool root = geteuid() == 0;
    // nobody must reach the shared folder through the test's own.
    fs::permissions(
        temp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string shared = temp / "shared";
    fs::create_directories(shared);
    // The sticky bit lets only the owner of an entry, the owner of the folder or root delete or
    // rename it, so nobody cannot clear away root's "report" and has to work elsewhere.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    dieWhileConverting("/a/report.pdf", shared); // root's own when the test runs as root
    if (!root) {
        // Without a second user: a folder this user may not write in stands for one.
        fs::permissions(shared + "/report", fs::perms::owner_read | fs::perms::owner_exec);
    }
    const std::string report = inAnotherProcess(root, [&] {
        WorkFolders folders;
        const IoStatus made = folders.makeFolderSet("/b/report.pdf", shared);
        const std::string package = folders.packageFolder();
        // One string carries the whole outcome back: the package path, the cause if the folders
        // could not be made, and " (left)" if the package folder outlived its removal. The single
        // comparison below covers them all.
        std::string text = made ? package : "failed: " + made.error().cause.message();
        touch(package + "xl/workbook.xml", "mine");
        folders.removeWorkFolders();
        text += fs::exists(package) ? " (left)" : "";
        return text;
    });
    // The step aside adds the user id to the folder name: for a test run as root the work goes to
    // shared/report.65534/~SheetwrightFiles/.
    const std::string uid = std::to_string(root ? 65534 : geteuid());
    EXPECT_EQ(report, shared + "/report." + uid + "/~SheetwrightFiles/");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(shared)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string> {"report"}) << "the step aside goes with the work";
    fs::permissions(shared + "/report", fs::perms::owner_all);
}

TEST(WorkFolders, OnlyRunFolderNamesAreLookedAt)
{
    // Accepted are the bare name and the name followed by an underscore and digits. An underscore
    // with nothing or a letter after it, another suffix or a missing tilde rules a name out.
    for (const char* name : {"~SheetwrightFiles", "~SheetwrightFiles_1", "~SheetwrightFiles_42"}) {
        EXPECT_TRUE(isWorkFolderName(name)) << name;
    }
    for (const char* name : {"~SheetwrightFiles_", "~SheetwrightFiles_x", "SheetwrightFiles",
             "~SheetwrightFiles.bak", "report"}) {
        EXPECT_FALSE(isWorkFolderName(name)) << name;
    }
}
