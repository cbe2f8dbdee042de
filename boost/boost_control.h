#pragma once
// The boost as its commands see it: applied, restored, looked at, and given
// back by itself when the game ends if the user wants it so. The keeper
// holds it (keeper/keeper_client.h, or keeper/in_process_keeper.h in tests
// and the development tool); nothing else builds a Booster.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "boost/auto_boost_list.h"
#include "boost/booster.h"
#include "bridge/json_encoding.h"

namespace nerova {

struct BoostStatus {
    bool active = false;
    std::string process_name;
    std::int64_t since_ms = 0;  // milliseconds since the Unix epoch
    bool safe_mode = false;
    bool auto_restore = false;
    BoostOrigin origin = BoostOrigin::Manual;
    std::string game_name;
    // The games the keeper watches for, whether a boost is held or not.
    std::vector<std::string> watching;
    bool operator==(const BoostStatus&) const = default;
};

// {"active":false,"watching":[…]} when no boost is held; else the keys
// "active", "processName", "since", "mode" ("safe" | "performance"),
// "autoRestore", "watching", "origin" ("manual" | "automatic" | "launch")
// and "gameName".
Json to_json(const BoostStatus& status);
// The same object read back; a missing or mistyped key of the first five is
// an error, the others read as their defaults when missing (an older keeper).
Result<BoostStatus> boost_status_from_json(const Json& json);

class BoostControl {
public:
    virtual ~BoostControl() = default;
    // Success: the French sentence the page shows.
    // Without `auto_restore`, the preference the keeper already holds (on
    // by default).
    virtual Result<std::string> apply(const std::string& process_name, bool safe_mode,
                                      std::optional<bool> auto_restore) = 0;
    virtual Result<std::string> restore() = 0;
    virtual Result<BoostStatus> status() = 0;
    virtual Result<std::string> set_auto_restore(bool on) = 0;
    // The games the keeper boosts by itself, and the switch over them all.
    virtual Result<std::string> set_auto_boost(const AutoBoostList& list) = 0;
    // What the player pastes in a launcher's options so that the keeper
    // wraps the game: the keeper's path, then " --run -- %command%".
    virtual Result<std::string> launch_option() = 0;
    // Gives back what a killed run of the keeper left held.
    virtual Result<void> recover() = 0;
};

// The sentence set_auto_restore answers.
std::string auto_restore_sentence(bool on);

}  // namespace nerova
