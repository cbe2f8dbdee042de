// The XDG autostart entry on a real file system, read back by GIO as a
// desktop would read it at login.

#include "integration/autostart_entry.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

namespace nerova {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own and the entry's path inside it. Only the top folder exists
// at the start, so a test that needs the levels below it has to create them.
class AutostartEntry : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/nerova-autostart-XXXXXX";
        root_ = mkdtemp(pattern);
        // The configuration folder is absolute and therefore wins, which leaves the home folder
        // given here without effect.
        entry_ = autostart_entry_path((root_ / "config").c_str(), "/unused");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Gives an empty text when the file cannot be opened.
    std::string read_entry() const {
        std::ifstream in(entry_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root_;
    fs::path entry_;
};

TEST(AutostartEntryPath, ConfigHomeWhenAbsoluteElseHomeConfig) {
    EXPECT_EQ(autostart_entry_path("/x/conf", "/home/me"), "/x/conf/autostart/nerova-frameforge.desktop");
    EXPECT_EQ(autostart_entry_path("relative", "/home/me"), "/home/me/.config/autostart/nerova-frameforge.desktop");
    // getenv gives null for an unset variable and an empty text for one set to nothing; both must
    // lead to the home folder.
    EXPECT_EQ(autostart_entry_path(nullptr, "/home/me"), "/home/me/.config/autostart/nerova-frameforge.desktop");
    EXPECT_EQ(autostart_entry_path("", "/home/me"), "/home/me/.config/autostart/nerova-frameforge.desktop");
}

TEST_F(AutostartEntry, EnablingWritesTheExactEntryAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(set_autostart_entry(entry_, true, "/opt/Nerova Frameforge/nerova_frameforge").ok());
    // The whole text is compared, so the order of the keys and the last line break count too. The
    // program's path holds a blank, hence the quotes in Exec.
    EXPECT_EQ(read_entry(),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Nerova Frameforge PRO\n"
              "Comment=Booster de jeux, lancé à la connexion\n"
              "Exec=\"/opt/Nerova Frameforge/nerova_frameforge\"\n"
              "Icon=nerova-frameforge\n"
              "Terminal=false\n"
              "X-GNOME-Autostart-enabled=true\n");
    // The distance between the two iterators is the number of files in the folder: one, the entry
    // itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(entry_.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(AutostartEntry, EnablingTwiceKeepsOneEntryAndDisablingRemovesIt) {
    ASSERT_TRUE(set_autostart_entry(entry_, true, "/usr/bin/nerova-frameforge").ok());
    ASSERT_TRUE(set_autostart_entry(entry_, true, "/usr/bin/nerova-frameforge").ok());
    EXPECT_EQ(std::distance(fs::directory_iterator(entry_.parent_path()), fs::directory_iterator()), 1);
    ASSERT_TRUE(set_autostart_entry(entry_, false, "/usr/bin/nerova-frameforge").ok());
    EXPECT_FALSE(fs::exists(entry_));
    // Already gone: still what the user asked for.
    EXPECT_TRUE(set_autostart_entry(entry_, false, "/usr/bin/nerova-frameforge").ok());
}

TEST_F(AutostartEntry, PresenceFollowsTheFileWhoeverChangedIt) {
    const auto present = [this] {
        const auto answer = autostart_entry_present(entry_);
        // A fatal assertion returns nothing and would not compile in a lambda that gives a bool,
        // so a failed reading is reported here and then counts as absent.
        EXPECT_TRUE(answer.ok()) << answer.error();
        return answer.ok() && answer.value();
    };
    EXPECT_FALSE(present()) << "no folder yet";
    ASSERT_TRUE(set_autostart_entry(entry_, true, "/usr/bin/nerova-frameforge").ok());
    EXPECT_TRUE(present());
    // The desktop's own settings removed it behind the program's back.
    fs::remove(entry_);
    EXPECT_FALSE(present());
    fs::create_directories(entry_);
    EXPECT_FALSE(present()) << "a folder by that name starts nothing";
}

TEST_F(AutostartEntry, PresenceOfAnUnreadablePlaceFailsInFrench) {
    fs::create_directories(entry_.parent_path().parent_path());
    // A plain file now stands where the autostart folder belongs. That has to be an error, whereas
    // a folder that is merely missing reads as not present.
    std::ofstream(entry_.parent_path()) << "a file where the folder belongs";
    const auto answer = autostart_entry_present(entry_);
    ASSERT_FALSE(answer.ok());
    EXPECT_TRUE(answer.error().starts_with("Impossible de lire le démarrage automatique : ")) << answer.error();
}

TEST_F(AutostartEntry, AFolderThatCannotBeWrittenFailsInFrench) {
    fs::create_directories(entry_.parent_path().parent_path());
    // A file in the way stops even root from creating the folder, which permission bits would not.
    std::ofstream(entry_.parent_path()) << "a file where the folder belongs";
    const auto result = set_autostart_entry(entry_, true, "/usr/bin/nerova-frameforge");
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().starts_with("Impossible de modifier le démarrage automatique : ")) << result.error();
}

TEST_F(AutostartEntry, GioStartsExactlyTheProgramWhateverItsPathHolds) {
    // GIO refuses an entry whose program does not exist, so each one does.
    const char* names[] = {"with blank/game", "quote\"d/bin", "back\\slash/bin", "$HOME/`x`/bin", "é accents/bin"};
    for (const char* name : names) {
        const std::string path = (root_ / name).string();
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, fs::perms::owner_all);
        ASSERT_TRUE(set_autostart_entry(entry_, true, path).ok());
        GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entry_.c_str());
        ASSERT_NE(info, nullptr) << path << "\n" << read_entry();
        gchar** argv = nullptr;
        // The text belongs to info and must not be used after the unref below; argv is a separate
        // copy, freed on its own.
        const char* commandline = g_app_info_get_commandline(G_APP_INFO(info));
        ASSERT_TRUE(g_shell_parse_argv(commandline, nullptr, &argv, nullptr)) << commandline;
        // The path must come back whole and as the sole argument: unquoted, the first name would
        // split at its blank into two.
        EXPECT_EQ(argv[0], path);
        EXPECT_EQ(argv[1], nullptr);
        g_strfreev(argv);
        g_object_unref(info);
    }
}

TEST_F(AutostartEntry, APathALauncherWouldMisreadIsRefused) {
    // A line break would end the Exec line early, and a percent sign starts a field code there.
    for (const char* path : {"/opt/two\nlines", "/opt/100%/bin"}) {
        EXPECT_EQ(set_autostart_entry(entry_, true, path).error(),
                  "Impossible de modifier le démarrage automatique : chemin du programme non pris en charge.");
    }
    // The refusal comes before anything is created, the folder included.
    EXPECT_FALSE(fs::exists(entry_.parent_path()));
}

}  // namespace
}  // namespace nerova
