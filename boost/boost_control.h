#pragma once
// The boost as its commands see it: applied, restored, looked at, and given
// back by itself when the game ends if the user wants it so. The keeper
// holds it (keeper/keeper_client.h, or keeper/in_process_keeper.h in tests
// and the development tool); nothing else builds a Booster.

#include <cstdint>
#include <optional>
#include <string>

#include "base/result.h"
#include "bridge/json_encoding.h"

namespace nerova {

struct BoostStatus {
    bool active = false;
    std::string process_name;
    std::int64_t since_ms = 0;  // milliseconds since the Unix epoch
    bool safe_mode = false;
    bool auto_restore = false;
    bool operator==(const BoostStatus&) const = default;
};

// {"active":false} when no boost is held; else the keys "active",
// "processName", "since", "mode" ("safe" | "performance"), "autoRestore".
Json to_json(const BoostStatus& status);
// The same object read back; a missing or mistyped key is an error.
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
    // Gives back what a killed run of the keeper left held.
    virtual Result<void> recover() = 0;
};

// The sentence set_auto_restore answers.
std::string auto_restore_sentence(bool on);

}  // namespace nerova
