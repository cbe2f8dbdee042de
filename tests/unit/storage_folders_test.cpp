/*
 * Checks where the program keeps its data and cache. The Linux rule takes the two XDG variables
 * and the home folder, and can fail; the Windows rule derives a single folder from the local
 * application data path.
 */
#include "app/storage_folders.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

// A null input is an unset variable. A null data folder in the expectation marks a row that must
// fail.
struct FolderCase {
    const char* data_home;
    const char* cache_home;
    const char* home;
    const char* data;
    const char* cache;
};

class StorageFoldersTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(StorageFoldersTest, FollowsTheXdgRules) {
    const FolderCase& c = GetParam();
    const Result<StorageFolders> folders = storage_folders(c.data_home, c.cache_home, c.home);
    // Failing rows return here, before c.data and c.cache are compared, as comparing a std::string
    // with a null pointer is undefined.
    if (c.data == nullptr) {
        ASSERT_FALSE(folders.ok()) << "never a shared folder: " << folders.value().data;
        // rfind with position 0 tests for a prefix, so the rest of the message may change freely.
        EXPECT_EQ(folders.error().rfind("Dossier personnel introuvable : HOME n’est pas défini", 0), 0u);
        return;
    }
    ASSERT_TRUE(folders.ok()) << folders.error();
    EXPECT_EQ(folders.value().data, c.data);
    EXPECT_EQ(folders.value().cache, c.cache);
}

// Empty or relative XDG values are ignored as if unset. HOME matters only when one of them is
// unusable: with both absolute it may be missing, but a valid data folder without a cache folder
// or HOME still fails as a whole. A relative HOME is refused too.
INSTANTIATE_TEST_SUITE_P(
    Environments, StorageFoldersTest,
    ::testing::Values(
        FolderCase{"/x/data", "/x/cache", "/home/u", "/x/data/nerova-frameforge", "/x/cache/nerova-frameforge"},
        FolderCase{nullptr, nullptr, "/home/u", "/home/u/.local/share/nerova-frameforge",
                   "/home/u/.cache/nerova-frameforge"},
        FolderCase{"", "", "/home/u", "/home/u/.local/share/nerova-frameforge", "/home/u/.cache/nerova-frameforge"},
        FolderCase{"relative/data", "c", "/home/u", "/home/u/.local/share/nerova-frameforge",
                   "/home/u/.cache/nerova-frameforge"},
        FolderCase{"/x/data", "/x/cache", nullptr, "/x/data/nerova-frameforge", "/x/cache/nerova-frameforge"},
        FolderCase{nullptr, nullptr, nullptr, nullptr, nullptr}, FolderCase{"/x/data", nullptr, "", nullptr, nullptr},
        FolderCase{nullptr, nullptr, "relative/home", nullptr, nullptr}));

TEST(StorageFolders, OnWindowsOneFolderUnderLocalAppData) {
    // With or without a trailing backslash the result is the same, with no doubled separator.
    for (const char* local : {"C:\\Users\\Zoé\\AppData\\Local", "C:\\Users\\Zoé\\AppData\\Local\\"}) {
        const StorageFolders folders = windows_storage_folders(local);
        EXPECT_EQ(folders.data, "C:\\Users\\Zoé\\AppData\\Local\\NerovaFrameforge");
        EXPECT_EQ(folders.cache, folders.data);
    }
}

}  // namespace
}  // namespace nerova
