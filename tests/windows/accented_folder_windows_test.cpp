// Paths with accents and a non-Latin letter under wine: the text-to-path
// helper, and the tool, its keeper and the keeper's journal run from such a
// folder (a French account name such as "Hélène").

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../integration/eventually.h"
#include "base/hidden_command_runner.h"
#include "base/utf8_path.h"
#include "base/windows_text.h"
#include "keeper/client/keeper_client.h"

namespace nerova {
namespace {

using ::testing::HasSubstr;
using testing_support::eventually;

struct PathTextCase {
    const char* utf8;
    const wchar_t* wide;
};

class Utf8PathWindows : public testing::TestWithParam<PathTextCase> {};

// On Windows a path holds wide characters, and building one from plain char text goes through the
// system's code page. Comparing with the wide literal shows letters lost that way, which a round
// trip alone could miss.
TEST_P(Utf8PathWindows, TextAndWideFormAgreeBothWays) {
    const std::filesystem::path path = path_from_utf8(GetParam().utf8);
    EXPECT_EQ(path.wstring(), GetParam().wide);
    EXPECT_EQ(utf8_from_path(path), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Names, Utf8PathWindows,
                         testing::Values(PathTextCase{"C:\\Users\\Hélène\\Downloads", L"C:\\Users\\Hélène\\Downloads"},
                                         PathTextCase{"D:\\Jeux\\Zoë Ж 游戏\\cs2.exe",
                                                      L"D:\\Jeux\\Zoë Ж 游戏\\cs2.exe"},
                                         PathTextCase{"C:\\plain", L"C:\\plain"}));

// The process id keeps the folders and channels of test programs that run at the same time apart.
std::wstring own_tag() { return std::to_wstring(GetCurrentProcessId()); }

// The tool finds its keeper beside itself and starts it by its full path; the
// keeper writes the journal it is given. All three live under the accented folder.
class AccentedFolderRun : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / (L"Hélène Ж " + own_tag());
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(to_wide(NEROVA_DEVTOOL_EXE), folder_ / L"nerova_devtool.exe");
        std::filesystem::copy_file(to_wide(NEROVA_KEEPER_EXE), folder_ / L"nerova_keeper.exe");
        // The variables must be set before a tool or keeper starts, because a child process gets
        // its copy of the environment at that moment.
        SetEnvironmentVariableW(L"NEROVA_KEEPER_CHANNEL", (L"accent" + own_tag()).c_str());
        SetEnvironmentVariableW(L"NEROVA_FAKE_POWERCFG_LOG", (folder_ / L"powercfg.log").c_str());
        SetEnvironmentVariableW(L"NEROVA_FAKE_POWERCFG_PLAN", L"1ca6b1e4-3c5d-4f7e-8a9b-0c1d2e3f4a5b");
        std::wstring system(MAX_PATH, L'\0');
        // The returned length leaves out the closing nul, so the resized string can be appended to
        // directly.
        system.resize(GetSystemDirectoryW(system.data(), MAX_PATH));
        // TRUE makes the copy fail if the file is there already, so an existing powercfg.exe is
        // kept. TearDown leaves the copy in place, which is why a later test meets
        // ERROR_FILE_EXISTS and accepts it.
        if (!CopyFileW(to_wide(NEROVA_FAKE_POWERCFG_EXE).c_str(), (system + L"\\powercfg.exe").c_str(), TRUE)) {
            ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
        }
    }

    // The order matters. The keeper is asked to restore and must stop answering while the channel
    // variable still leads to it, and only then does the folder go, since Windows does not delete
    // the file of a running program.
    void TearDown() override {
        if (keeper_answers()) (void)KeeperClient(system_runner(), folder_ / L"nerova_keeper.exe", {}).restore();
        EXPECT_TRUE(eventually([] { return !keeper_answers(); })) << "a keeper stays after the test";
        for (const wchar_t* name :
             {L"NEROVA_KEEPER_CHANNEL", L"NEROVA_FAKE_POWERCFG_LOG", L"NEROVA_FAKE_POWERCFG_PLAN"})
            SetEnvironmentVariableW(name, nullptr);
        // With an error code remove_all does not throw on a file it cannot delete, so leftovers do
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Runs the copied tool to its end. An ok result means only that the process started, so
    // callers look at the exit code or the output as well.
    Result<CapturedOutput, StartFailure> devtool(const std::string& command, const std::string& arguments) {
        return system_runner().capture_hidden(utf8_from_path(folder_ / L"nerova_devtool.exe"),
                                              {"call", command, arguments}, std::nullopt);
    }

    std::filesystem::path folder_;
};

// Each call is a process of its own, so whatever the restore needs has to outlive the process that
// applied the profile.
TEST_F(AccentedFolderRun, TheToolBoostsAndRestoresThroughTheKeeperBesideIt) {
    const auto boosted = devtool("apply_game_profile", R"({"processName":"absent.exe","safeMode":false})");
    ASSERT_TRUE(boosted.ok()) << boosted.error().system_message;
    EXPECT_EQ(boosted.value().exit_code, 0U) << boosted.value().stdout_bytes << boosted.value().stderr_bytes;
    EXPECT_THAT(boosted.value().stdout_bytes, HasSubstr("Profil performance appliqué."));
    const auto restored = devtool("restore_windows_profile", "{}");
    ASSERT_TRUE(restored.ok());
    EXPECT_THAT(restored.value().stdout_bytes, HasSubstr("Réglages restaurés."));
}

TEST_F(AccentedFolderRun, TheKeeperStartedFromItKeepsItsJournalThere) {
    // SetUp creates only folder_, so the subfolder does not exist yet and has to be made before
    // the journal can be written.
    const std::filesystem::path journal = folder_ / L"Données" / L"changes.jsonl";
    KeeperClient client(system_runner(), folder_ / L"nerova_keeper.exe", {"--journal", utf8_from_path(journal)});
    const Result<std::string> applied = client.apply("absent.exe", false, true);
    ASSERT_TRUE(applied.ok()) << applied.error();
    // The client is still alive here: the entry must be readable on disk as soon as apply has
    // returned.
    std::ifstream in(journal, std::ios::binary);
    const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(lines, HasSubstr("\"power_plan\""));
}

}  // namespace
}  // namespace nerova
