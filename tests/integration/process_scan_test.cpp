// The keeper's look at the user's processes, against processes made to look
// like games under Proton: a Windows path as argv[0], a name only comm
// holds (cut to 15 bytes), Wine's own helpers, and another user's game.

#include "keeper/daemon/process_scan.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boost/auto_boost_list.h"
#include "eventually.h"
#include "keeper/daemon/game_watch.h"
#include "monitoring/known_games.h"

namespace nerova {
namespace {

using testing_support::eventually;

// Names of this test process's own: tests run side by side.
const std::string kTag = std::to_string(::getpid());

class ProcessScanTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/nerova-scan-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        for (const pid_t pid : started_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::filesystem::remove_all(folder_);
    }

    // `program` (a copy of sleep under that file name) run through bash's
    // `exec -a ARGV0`, optionally as another user through setpriv; back
    // once the copy runs, so that a scan sees the process as it will stay.
    pid_t start(const std::string& program, const std::string& argv0, bool other_user = false) {
        const auto copy = folder_ / program;
        std::filesystem::copy_file("/bin/sleep", copy, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(folder_, std::filesystem::perms::all);
        const std::string script = "exec -a \"$1\" \"$2\" 600";
        std::vector<std::string> words;
        if (other_user) words = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
        for (const std::string& word :
             {std::string("/bin/bash"), std::string("-c"), script, std::string("game"), argv0, copy.string()})
            words.push_back(word);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        started_.push_back(pid);
        const std::string exe_link = "/proc/" + std::to_string(pid) + "/exe";
        EXPECT_TRUE(eventually([&] {
            std::error_code ignored;
            return std::filesystem::read_symlink(exe_link, ignored) == copy;
        })) << program
            << " never ran";
        return pid;
    }

    static bool listed(ProcessScan&& scan, const std::string& name, pid_t pid) { return listed(scan, name, pid); }
    static bool listed(ProcessScan& scan, const std::string& name, pid_t pid) {
        const std::vector<ProcessInfo> own = scan.own_processes();
        return std::any_of(own.begin(), own.end(), [&](const ProcessInfo& process) {
            return process.exe_name == name && process.pid == static_cast<std::uint32_t>(pid);
        });
    }

    std::filesystem::path folder_;
    std::vector<pid_t> started_;
};

TEST_F(ProcessScanTest, AProtonGameShowsByItsWindowsPathsLastName) {
    const std::string exe = "eldenring" + kTag + ".exe";
    ProcessScan scan;
    const pid_t game = start("sleep-a", "Z:\\home\\player\\Games\\ELDEN RING\\Game\\" + exe);
    EXPECT_TRUE(eventually([&] { return listed(scan, exe, game); }));
    const AutoBoostList chosen{true, {{"Elden Ring", exe, false}}};
    const auto seen = find_chosen_game(chosen, scan.own_processes(), {});
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->pids, std::vector<std::uint32_t>{static_cast<std::uint32_t>(game)});
    EXPECT_EQ(running_game_processes(exe), std::vector<std::uint32_t>{static_cast<std::uint32_t>(game)});
}

TEST_F(ProcessScanTest, WithNoArgv0TheNameIsCommCutTo15Bytes) {
    const std::string exe = "start_protected_game" + kTag + ".exe";
    ProcessScan scan;
    const pid_t game = start(exe, "");
    EXPECT_TRUE(eventually([&] { return listed(scan, exe.substr(0, 15), game); }));
    EXPECT_EQ(game_process_ids(scan.own_processes(), exe),
              std::vector<std::uint32_t>{static_cast<std::uint32_t>(game)});
}

TEST_F(ProcessScanTest, WinesOwnHelpersAreNeverTheGame) {
    ProcessScan scan;
    const pid_t server = start("sleep-w", "wineserver");
    const pid_t services = start("sleep-s", "C:\\windows\\system32\\services.exe");
    EXPECT_TRUE(eventually([&] { return listed(scan, "services.exe", services); }));
    EXPECT_TRUE(listed(scan, "wineserver", server));
    const AutoBoostList chosen{true, {{"Wine", "wineserver", false}, {"Services", "services.exe", false}}};
    EXPECT_FALSE(find_chosen_game(chosen, scan.own_processes(), {}).has_value());
}

// Another user's process named like the chosen game neither triggers a
// boost nor is held by one.
TEST_F(ProcessScanTest, AnotherUsersGameIsNeverSeen) {
    if (::getuid() != 0 || !std::filesystem::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "a second user needs root and setpriv";
    const std::string exe = "othergame" + kTag + ".exe";
    ProcessScan scan;
    const pid_t theirs = start("sleep-o", exe, /*other_user=*/true);
    const pid_t ours = start("sleep-m", "marker" + kTag);
    // Once our own marker, started after theirs, is seen, theirs would be too.
    EXPECT_TRUE(eventually([&] { return listed(scan, "marker" + kTag, ours); }));
    EXPECT_FALSE(listed(scan, exe, theirs));
    EXPECT_FALSE(listed(ProcessScan(), exe, theirs));
    EXPECT_TRUE(running_game_processes(exe).empty());
    EXPECT_FALSE(open_living_process(static_cast<std::uint32_t>(theirs)).valid());
    EXPECT_TRUE(open_living_process(static_cast<std::uint32_t>(ours)).valid());
}

}  // namespace
}  // namespace nerova
