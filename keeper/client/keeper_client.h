#pragma once
// The boost kept by the keeper program, as the window's commands reach it:
// one request and its answer line per connection, the keeper started from
// its full path when nobody answers. The exchange is written once
// (keeper_client.cpp) over each system's way to the keeper
// (keeper_client_posix.cpp: the socket in its private folder;
// keeper_client_windows.cpp: the named pipe).

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/hidden_command_runner.h"
#include "boost/boost_control.h"
#include "keeper/common/keeper_channel.h"
#include "keeper/common/keeper_protocol.h"

namespace nerova {

// The keeper's file name, beside the program (with ".exe" on Windows).
inline constexpr const char* kKeeperProgramName = "nerova_keeper";

// Longer than the keeper's own deadline for an apply or a restore.
inline constexpr std::chrono::seconds kKeeperAnswerDeadline{8};
// How long a keeper just started has to listen.
inline constexpr std::chrono::seconds kKeeperStartWait{2};
// A keeper whose every pipe instance is busy still answers within this; a
// socket connects or fails at once.
inline constexpr std::chrono::seconds kBusyKeeperWait{1};

class KeeperClient final : public BoostControl {
public:
    // `keeper` is started through `runner` with `arguments`, detached.
    KeeperClient(HiddenCommandRunner& runner, std::filesystem::path keeper, std::vector<std::string> arguments)
        : runner_(runner), keeper_(std::move(keeper)), arguments_(std::move(arguments)) {}

    Result<std::string> apply(const std::string& process_name, bool safe_mode,
                              std::optional<bool> auto_restore) override;
    Result<std::string> restore() override;
    // No keeper running: no boost, and none is started to say so.
    Result<BoostStatus> status() override;
    Result<std::string> set_auto_restore(bool on) override;
    // Starts the keeper when none runs: it keeps the list for the next
    // login, and leaves at once when nothing is to be watched.
    Result<std::string> set_auto_boost(const AutoBoostList& list) override;
    Result<std::string> launch_option() override;
    // Starts the keeper, whose start gives back what a killed one left.
    Result<void> recover() override;

private:
    // The answer line; `start` starts the keeper when none answers.
    Result<std::string> exchange(const KeeperRequest& request, bool start);

    HiddenCommandRunner& runner_;
    std::filesystem::path keeper_;
    std::vector<std::string> arguments_;
};

// Whether a keeper of this user answers now.
bool keeper_answers();

// What a window opens to reach this user's keeper: the socket in its
// private folder (made when missing, refused when others may enter), or the
// named pipe \\.\pipe\…, which Windows opens as a file.
Result<std::filesystem::path> keeper_address();
// Connected to the keeper at `address`; a pipe whose every instance is busy
// is waited for until the deadline. Fails at once when nobody serves it.
Result<ChannelEnd> connect_keeper(const std::filesystem::path& address, ChannelDeadline deadline);
// The keeper program's path as the runner takes it, in UTF-8.
std::string keeper_program_text(const std::filesystem::path& keeper);

// The launch option for the keeper at `keeper` (UTF-8): the path, quoted
// when it holds a space or a quote, then " --run -- %command%".
std::string launch_option_text(const std::string& keeper);

}  // namespace nerova
