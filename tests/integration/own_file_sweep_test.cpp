/*
 * Tests the sweep that deletes a user's own old files below a folder. Each test builds a scratch
 * Tree with chosen file ages, calls sweep_own_files with an owner and a cutoff time, then compares
 * the returned count with what is left on disk. The cases cover depth, links leading out of the
 * tree, files of another owner, a missing or unsuitable root, and files that cannot be deleted.
 */
#include "optimizations/own_file_sweep.h"

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace nerova {
namespace {

namespace fs = std::filesystem;

// A fixed "now": file times and cutoffs are both derived from it, so results do not depend on the
// clock of the machine.
constexpr std::int64_t kNow = 1'800'000'000;
constexpr std::int64_t kDay = 24 * 60 * 60;

// A scratch tree under the test's temporary folder, removed afterwards.
class Tree {
public:
    // mkdtemp fills in the X characters of the writable pattern and creates the folder, which
    // gives each Tree its own root.
    Tree() {
        std::string pattern = (fs::temp_directory_path() / "nerova-sweep-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    }
    ~Tree() {
        std::error_code ignored;
        // Gives the owner full access to the root again, in case a test took it away, so that the
        // removal can go ahead. Subfolders are not covered, so a test that locks one must unlock
        // it itself.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root_, ignored);
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    fs::path path(const std::string& relative) const { return root_ / relative; }
    // A file whose last change is `age` seconds before kNow.
    fs::path file(const std::string& relative, std::int64_t age) const {
        // Parent folders are created on demand, so "deep/a/b/fresh.bin" makes three folders. Their
        // own times are not set back.
        const fs::path where = path(relative);
        fs::create_directories(where.parent_path());
        std::ofstream(where) << "x";
        // The times are set after the write, since writing would put the real current time back.
        const utimbuf times{static_cast<time_t>(kNow - age), static_cast<time_t>(kNow - age)};
        utime(where.c_str(), &times);
        return where;
    }

private:
    fs::path root_;
};

// Turns an age into an absolute cutoff for the current user's files. For kDay it is 1,800,000,000
// - 86,400 = 1,799,913,600.
SweepRule mine_older_than(std::int64_t age) { return {static_cast<std::uint32_t>(getuid()), kNow - age}; }

// The kept set lists folders as well as files, relative to the root.
struct Case {
    const char* label;
    std::int64_t min_age;
    std::uint64_t removed;
    std::set<std::string> kept;
};

// With a one-day limit, old.txt (2 days), deep/old.log (3 days) and older.bin (one day and a
// second) go, which makes 3. With age 0 all five files go, yet the emptied folders stay. With a
// year nothing is old enough.
TEST(OwnFileSweep, OnlyOwnFilesOldEnoughGoAtAnyDepth) {
    const Case cases[] = {
        {"a day", kDay, 3, {"fresh.txt", "deep/a/b/fresh.bin", "deep/a", "deep/a/b", "deep"}},
        {"any age", 0, 5, {"deep", "deep/a", "deep/a/b"}},
        {"older than a year",
         365 * kDay,
         0,
         {"old.txt", "fresh.txt", "deep", "deep/old.log", "deep/a", "deep/a/b", "deep/a/b/fresh.bin",
          "deep/a/b/older.bin"}},
    };
    for (const Case& c : cases) {
        Tree tree;
        tree.file("old.txt", 2 * kDay);
        tree.file("fresh.txt", 60);
        tree.file("deep/old.log", 3 * kDay);
        tree.file("deep/a/b/fresh.bin", 10);
        tree.file("deep/a/b/older.bin", kDay + 1);
        const auto removed = sweep_own_files(tree.path("").string(), mine_older_than(c.min_age));
        ASSERT_TRUE(removed.ok()) << c.label;
        EXPECT_EQ(removed.value(), c.removed) << c.label;
        std::set<std::string> kept;
        // Everything left is collected, so the set comparison catches both a file wrongly kept and
        // one wrongly removed.
        for (const auto& entry : fs::recursive_directory_iterator(tree.path(""))) {
            kept.insert(fs::relative(entry.path(), tree.path("")).string());
        }
        EXPECT_EQ(kept, c.kept) << c.label;
    }
}

// Both kinds of link lead to data old enough to be swept. The count of 1 is old.txt alone, so
// neither a link nor its target was counted.
TEST(OwnFileSweep, ALinkOutOfTheTreeIsNeitherFollowedNorRemoved) {
    Tree outside;
    const fs::path precious = outside.file("precious/old.dat", 10 * kDay);
    Tree tree;
    tree.file("old.txt", 10 * kDay);
    fs::create_directory_symlink(outside.path("precious"), tree.path("folder-link"));
    fs::create_symlink(precious, tree.path("file-link"));
    const auto removed = sweep_own_files(tree.path("").string(), mine_older_than(kDay));
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.value(), 1U);
    EXPECT_TRUE(fs::exists(precious));
    EXPECT_TRUE(fs::is_symlink(tree.path("folder-link")));
    EXPECT_TRUE(fs::is_symlink(tree.path("file-link")));
    EXPECT_FALSE(fs::exists(tree.path("old.txt")));
}

TEST(OwnFileSweep, AnotherUsersFilesStay) {
    Tree tree;
    tree.file("theirs/old.txt", 10 * kDay);
    tree.file("their-file.txt", 10 * kDay);
    tree.file("old.txt", 10 * kDay);
    SweepRule rule = mine_older_than(kDay);
    std::uint64_t mine = 1;
    // Two ways to get the same mismatch between file owner and rule. As root, the rule keeps its
    // owner and old.txt remains the one file to remove; otherwise the rule matches no file and 0
    // is expected.
    if (geteuid() == 0) {
        // As root the files really change hands (to nobody).
        ASSERT_EQ(chown(tree.path("theirs").c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(tree.path("theirs/old.txt").c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(tree.path("their-file.txt").c_str(), 65534, 65534), 0);
    } else {
        // Only root can hand a file to someone else: a rule for another owner
        // stands in for it, and then none of the files is the rule's.
        rule.owner += 1;
        mine = 0;
    }
    const auto removed = sweep_own_files(tree.path("").string(), rule);
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.value(), mine);
    EXPECT_TRUE(fs::exists(tree.path("theirs/old.txt")));
    EXPECT_TRUE(fs::exists(tree.path("their-file.txt")));
    // old.txt survives exactly when the rule was changed to another owner.
    EXPECT_EQ(fs::exists(tree.path("old.txt")), mine == 0);
}

// A root that does not exist counts as already clean: success with 0. A root that is a plain file
// is refused, with its path and " : " in the error. That file is a day old and the limit is 0, so
// its age would not have spared it.
TEST(OwnFileSweep, AMissingRootRemovesNothingAndAFileRootIsAFailure) {
    Tree tree;
    const auto missing = sweep_own_files(tree.path("absent").string(), mine_older_than(0));
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(missing.value(), 0U);
    const fs::path file = tree.file("plain", kDay);
    const auto refused = sweep_own_files(file.string(), mine_older_than(0));
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find(file.string() + " : "), std::string::npos) << refused.error();
    EXPECT_TRUE(fs::exists(file));
}

TEST(OwnFileSweep, AFileThatCannotGoIsLeftAndNotCounted) {
    if (geteuid() == 0) GTEST_SKIP() << "root removes files from a read-only folder";
    Tree tree;
    tree.file("locked/old.txt", 10 * kDay);
    tree.file("old.txt", 10 * kDay);
    // Read and execute let the sweep list the folder and reach the file, but deleting an entry
    // needs write permission on the folder.
    fs::permissions(tree.path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    const auto removed = sweep_own_files(tree.path("").string(), mine_older_than(kDay));
    // Restored before the assertions, because a failed ASSERT leaves the test at once and Tree's
    // destructor could not empty a locked subfolder.
    fs::permissions(tree.path("locked"), fs::perms::owner_all);
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.value(), 1U);
    EXPECT_TRUE(fs::exists(tree.path("locked/old.txt")));
}

}  // namespace
}  // namespace nerova
