#pragma once
// The boost as its commands see it: applied, restored, looked at, and given
// back by itself when the game ends if the user wants it so. The keeper
// (keeper/keeper_client.h) keeps it in a process of its own; InProcessBoost
// keeps it in this one, over a Booster, without the automatic restore.

#include <cstdint>
#include <mutex>
#include <string>

#include "base/clock.h"
#include "base/result.h"
#include "boost/booster.h"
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
    virtual Result<std::string> apply(const std::string& process_name, bool safe_mode, bool auto_restore) = 0;
    virtual Result<std::string> restore() = 0;
    virtual Result<BoostStatus> status() = 0;
    virtual Result<std::string> set_auto_restore(bool on) = 0;
};

// The boost in this process: nothing watches the game here, so the
// preference is only remembered and shown.
class InProcessBoost final : public BoostControl {
public:
    explicit InProcessBoost(Booster& booster) : booster_(booster) {}

    Result<std::string> apply(const std::string& process_name, bool safe_mode, bool auto_restore) override;
    Result<std::string> restore() override;
    Result<BoostStatus> status() override;
    Result<std::string> set_auto_restore(bool on) override;

private:
    Booster& booster_;
    std::mutex mutex_;  // the three below
    std::int64_t since_ms_ = 0;
    bool safe_mode_ = false;
    bool auto_restore_ = false;
};

// The sentence set_auto_restore answers.
std::string auto_restore_sentence(bool on);

}  // namespace nerova
