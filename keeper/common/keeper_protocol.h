#pragma once
// What the window and the keeper say to each other: one JSON object per
// line each way. Requests: apply, restore, state, auto_restore, auto_boost. Answers:
// {"ok":"…"} with the French sentence, {"error":"…"}, or the state object
// (boost/boost_control.h's to_json).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "boost/auto_boost_list.h"
#include "boost/boost_control.h"

namespace nerova {

// A longer line is refused without being read to its end.
inline constexpr std::size_t kMostKeeperLineBytes = 64 * 1024;

enum class KeeperCommand { Apply, Restore, State, AutoRestore, AutoBoost };

struct KeeperRequest {
    KeeperCommand command = KeeperCommand::State;
    std::string process_name;  // Apply
    bool safe_mode = false;    // Apply
    // Apply: the preference, or none to keep the keeper's; AutoRestore: its
    // new value.
    std::optional<bool> auto_restore;
    // Apply: the window's button, or the launch option wrapping the game.
    BoostOrigin origin = BoostOrigin::Manual;
    AutoBoostList auto_boost;  // AutoBoost
    bool operator==(const KeeperRequest&) const = default;
};

// Each request with what it carries.
KeeperRequest apply_request(const std::string& process_name, bool safe_mode, std::optional<bool> auto_restore);
KeeperRequest plain_request(KeeperCommand command);  // Restore, State
KeeperRequest auto_restore_request(bool on);
KeeperRequest auto_boost_request(AutoBoostList list);

// One request line (without its line feed), or the French text the error
// line carries.
Result<KeeperRequest> read_keeper_request(std::string_view line);
std::string keeper_request_line(const KeeperRequest& request);

// Answer lines, each ending with a line feed.
std::string keeper_ok_line(const std::string& sentence);
std::string keeper_error_line(const std::string& text);
std::string keeper_answer_line(const Result<std::string>& answer);
std::string keeper_state_line(const BoostStatus& status);

// The answers read back by the window.
Result<std::string> read_keeper_sentence(std::string_view line);
Result<BoostStatus> read_keeper_state(std::string_view line);

}  // namespace nerova
