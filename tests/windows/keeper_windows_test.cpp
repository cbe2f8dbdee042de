// The keeper program under wine, reached over its named pipe as the window
// reaches it: the boost through a fake powercfg put in the system folder,
// the game a copy of the test child named like one.

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../integration/eventually.h"
#include "base/hidden_command_runner.h"
#include "base/unique_handle.h"
#include "base/windows_text.h"
#include "keeper/client/keeper_client.h"
#include "keeper/common/keeper_channel.h"
#include "keeper/common/keeper_place.h"
#include "keeper/common/named_pipe.h"

namespace nerova {
namespace {

using testing_support::eventually;

// Not Balanced: a plan given back by mistake as Balanced must not pass.
constexpr const char* kUserPlan = "1ca6b1e4-3c5d-4f7e-8a9b-0c1d2e3f4a5b";

std::wstring own_tag() { return std::to_wstring(GetCurrentProcessId()); }

class KeeperWindowsTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / (L"nerova-keeper-" + own_tag());
        std::filesystem::create_directories(folder_);
        // Tests run side by side: each talks to a keeper of its own and
        // watches a game of its own.
        SetEnvironmentVariableW(L"NEROVA_KEEPER_CHANNEL", (L"test" + own_tag()).c_str());
        SetEnvironmentVariableW(L"NEROVA_FAKE_POWERCFG_LOG", (folder_ / L"powercfg.log").c_str());
        SetEnvironmentVariableW(L"NEROVA_FAKE_POWERCFG_PLAN", to_wide(kUserPlan).c_str());
        game_exe_ = "game" + to_utf8(own_tag()) + ".exe";
        std::filesystem::copy_file(to_wide(NEROVA_TEST_CHILD), folder_ / to_wide(game_exe_));
        // The runner starts powercfg from the system folder only. Only the
        // first test of a run puts it there; the prefix is thrown away after.
        std::wstring system(MAX_PATH, L'\0');
        system.resize(GetSystemDirectoryW(system.data(), MAX_PATH));
        const std::wstring target = system + L"\\powercfg.exe";
        if (!CopyFileW(to_wide(NEROVA_FAKE_POWERCFG_EXE).c_str(), target.c_str(), TRUE)) {
            ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
        }
    }

    void TearDown() override {
        for (const UniqueHandle& game : games_) TerminateProcess(game.get(), 1);
        games_.clear();
        // A keeper left holding a boost gives it back and leaves.
        if (keeper_answers()) (void)client().restore();
        EXPECT_TRUE(eventually([] { return !keeper_answers(); })) << "a keeper stays after the test";
        for (const wchar_t* name : {L"NEROVA_KEEPER_CHANNEL", L"NEROVA_FAKE_POWERCFG_LOG", L"NEROVA_FAKE_POWERCFG_PLAN",
                                    L"NEROVA_FAKE_POWERCFG_MISSING"})
            SetEnvironmentVariableW(name, nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::vector<std::string> keeper_arguments() const {
        return {"--journal", to_utf8((folder_ / L"changes.jsonl").wstring())};
    }
    KeeperClient client() { return KeeperClient(system_runner(), NEROVA_KEEPER_EXE, keeper_arguments()); }

    HANDLE start_game() {
        std::wstring command = L"\"" + (folder_ / to_wide(game_exe_)).wstring() + L"\" sleep 600";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                                   &startup, &info));
        CloseHandle(info.hThread);
        return games_.emplace_back(info.hProcess).get();
    }

    void end_game(HANDLE game) {
        TerminateProcess(game, 1);
        WaitForSingleObject(game, INFINITE);
        std::erase_if(games_, [game](const UniqueHandle& held) { return held.get() == game; });
    }

    // Each powercfg call, its arguments blank-separated.
    std::vector<std::string> powercfg_calls() const {
        std::ifstream log(folder_ / L"powercfg.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        return lines;
    }
    bool powercfg_called(const std::string& arguments) const {
        const std::vector<std::string> calls = powercfg_calls();
        return std::find(calls.begin(), calls.end(), arguments) != calls.end();
    }
    bool plan_given_back() const { return powercfg_called(std::string("/setactive ") + kUserPlan); }

    // Two questions in turn: the keeper has seen whatever happened before
    // the first by the time it answers the second.
    BoostStatus settled_status() {
        (void)client().status();
        const Result<BoostStatus> status = client().status();
        EXPECT_TRUE(status.ok());
        return status.ok() ? status.value() : BoostStatus{};
    }

    std::filesystem::path folder_;
    std::string game_exe_;
    std::vector<UniqueHandle> games_;
};

TEST_F(KeeperWindowsTest, StartedFromItsPathItAnswersTheStateThenLeaves) {
    ASSERT_FALSE(keeper_answers());
    ASSERT_TRUE(system_runner().start_detached(NEROVA_KEEPER_EXE, keeper_arguments()).ok());
    ASSERT_TRUE(eventually([] { return keeper_answers(); }));
    const Result<BoostStatus> status = client().status();
    ASSERT_TRUE(status.ok()) << status.error();
    EXPECT_FALSE(status.value().active);
    EXPECT_TRUE(eventually([] { return !keeper_answers(); })) << "nothing to keep, nobody talking";
    EXPECT_TRUE(powercfg_calls().empty());
}

TEST_F(KeeperWindowsTest, TheGamesEndGivesThePlanBackAndTheKeeperLeaves) {
    const HANDLE game = start_game();
    const Result<std::string> applied = client().apply(game_exe_, false, true);
    ASSERT_TRUE(applied.ok()) << applied.error();
    EXPECT_EQ(applied.value(), "Profil performance appliqué.");
    EXPECT_TRUE(powercfg_called("/setactive SCHEME_MIN"));
    const BoostStatus status = settled_status();
    EXPECT_TRUE(status.active);
    EXPECT_EQ(status.process_name, game_exe_);
    EXPECT_FALSE(plan_given_back());

    end_game(game);
    EXPECT_TRUE(eventually([this] { return plan_given_back(); })) << "nobody asked: the keeper gives it back";
    EXPECT_TRUE(eventually([] { return !keeper_answers(); })) << "the keeper stays with nothing to keep";
}

// A laptop offering only Balanced: the boost keeps its plan, says so and
// still watches the game; the keeper gives the plan back when it ends.
TEST_F(KeeperWindowsTest, WithoutHighPerformanceTheBoostKeepsThePlanAndSaysSo) {
    SetEnvironmentVariableW(L"NEROVA_FAKE_POWERCFG_MISSING", L"SCHEME_MIN");
    const HANDLE game = start_game();
    const Result<std::string> applied = client().apply(game_exe_, false, true);
    ASSERT_TRUE(applied.ok()) << applied.error();
    EXPECT_EQ(applied.value(),
              "Profil performance appliqué sans changer de plan : ce PC n’a ni Hautes performances ni Performances "
              "optimales, son plan actuel est conservé.");
    EXPECT_TRUE(powercfg_called("/list"));
    EXPECT_EQ(settled_status().process_name, game_exe_);
    end_game(game);
    EXPECT_TRUE(eventually([this] { return plan_given_back(); }));
}

// High performance listed yet refused: no boost, nothing held, no keeper
// left showing a boost for no game.
TEST_F(KeeperWindowsTest, ARefusedSwitchLeavesNoBoostBehind) {
    SetEnvironmentVariableW(L"NEROVA_FAKE_POWERCFG_PLAN", L"8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c");
    SetEnvironmentVariableW(L"NEROVA_FAKE_POWERCFG_MISSING", L"SCHEME_MIN");
    const Result<std::string> applied = client().apply(game_exe_, false, true);
    ASSERT_FALSE(applied.ok());
    EXPECT_EQ(applied.error(), "Impossible d'appliquer le plan d'alimentation.");
    EXPECT_FALSE(settled_status().active);
    EXPECT_TRUE(eventually([] { return !keeper_answers(); })) << "nothing to keep";
}

TEST_F(KeeperWindowsTest, AProcessOfTheGameStartedLaterJoinsTheWait) {
    const HANDLE first = start_game();
    ASSERT_TRUE(client().apply(game_exe_, false, true).ok());
    const HANDLE second = start_game();
    end_game(first);
    EXPECT_TRUE(settled_status().active) << "the second process still runs";
    EXPECT_FALSE(plan_given_back());
    end_game(second);
    EXPECT_TRUE(eventually([this] { return plan_given_back(); }));
}

TEST_F(KeeperWindowsTest, ASecondKeeperLeavesAtOnce) {
    ASSERT_TRUE(client().apply(game_exe_, false, false).ok());
    const auto second = system_runner().run_hidden(NEROVA_KEEPER_EXE, keeper_arguments());
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value(), 0U);
    EXPECT_TRUE(settled_status().active) << "the first one still keeps the boost";
}

TEST_F(KeeperWindowsTest, APlanAKilledKeeperHeldIsGivenBackByTheNextOne) {
    ASSERT_TRUE(client().apply(game_exe_, false, false).ok());
    const Result<KeeperPipe> names = this_user_keeper_pipe();
    ASSERT_TRUE(names.ok());
    {
        const Result<UniqueHandle> pipe =
            connect_pipe(names.value().pipe, std::chrono::steady_clock::now() + std::chrono::seconds(10));
        ASSERT_TRUE(pipe.ok()) << pipe.error();
        ULONG pid = 0;
        ASSERT_TRUE(GetNamedPipeServerProcessId(pipe.value().get(), &pid));
        const UniqueHandle keeper(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
        ASSERT_TRUE(keeper.valid());
        TerminateProcess(keeper.get(), 9);
        WaitForSingleObject(keeper.get(), INFINITE);
    }
    EXPECT_FALSE(plan_given_back());

    // The window's restore starts a keeper, which gives back what the journal kept.
    (void)client().restore();
    EXPECT_TRUE(plan_given_back());
    EXPECT_FALSE(settled_status().active);
}

// Wine makes a first instance of a name another process already serves
// (Windows refuses it with ERROR_ACCESS_DENIED): this holds on Windows only.
bool under_wine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST_F(KeeperWindowsTest, ANameSomeoneElseServesAlreadyIsNotServedToo) {
    if (under_wine()) GTEST_SKIP() << "wine ignores FILE_FLAG_FIRST_PIPE_INSTANCE";
    const Result<KeeperPipe> names = this_user_keeper_pipe();
    ASSERT_TRUE(names.ok());
    const Result<UniqueHandle> squatter = create_pipe_instance(names.value().pipe, true);
    ASSERT_TRUE(squatter.ok()) << squatter.error();
    const auto keeper = system_runner().capture_hidden(NEROVA_KEEPER_EXE, keeper_arguments(), std::nullopt);
    ASSERT_TRUE(keeper.ok());
    EXPECT_EQ(keeper.value().exit_code, 1U);
    EXPECT_NE(keeper.value().stderr_bytes.find("Canal du gardien"), std::string::npos) << keeper.value().stderr_bytes;
    EXPECT_TRUE(powercfg_calls().empty()) << "nothing recovered, nothing set";
}

TEST_F(KeeperWindowsTest, BadLinesGetOneErrorLineEach) {
    ASSERT_TRUE(client().apply(game_exe_, false, false).ok());
    const Result<std::filesystem::path> address = keeper_address();
    ASSERT_TRUE(address.ok()) << address.error();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const Result<ChannelEnd> connected = connect_keeper(address.value(), deadline);
    ASSERT_TRUE(connected.ok()) << connected.error();
    const ChannelHandle end = connected.value().get();
    LineBuffer answers(kMostKeeperLineBytes);
    ASSERT_TRUE(send_bytes(end, "not json\n{\"command\":\"reboot\"}\n", deadline));
    EXPECT_EQ(receive_line(end, answers, deadline),
              "{\"error\":\"Demande illisible : une ligne JSON était attendue.\"}");
    EXPECT_EQ(receive_line(end, answers, deadline), "{\"error\":\"Commande inconnue : reboot\"}");
    ASSERT_TRUE(send_bytes(end, std::string(kMostKeeperLineBytes + 10, 'x'), deadline));
    EXPECT_EQ(receive_line(end, answers, deadline), "{\"error\":\"Ligne trop longue : demande refusée.\"}");
    EXPECT_EQ(receive_line(end, answers, deadline), std::nullopt) << "and the connection closes";
    EXPECT_TRUE(settled_status().active) << "nothing else happened";
}

}  // namespace
}  // namespace nerova
