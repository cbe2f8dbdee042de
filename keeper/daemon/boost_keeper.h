#pragma once
// The keeper's own logic, free of sockets and processes: each request line
// answered over the booster, the games the player chose boosted when the
// watch sees them, and the end of the game turned into a restore when the
// user wants it (always for a boost the keeper started by itself).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "boost/auto_boost_list.h"
#include "boost/boost_control.h"
#include "boost/booster.h"

namespace nerova {

// Keeps the chosen games where the next keeper finds them.
using KeepAutoBoostList = std::function<Result<void>(const AutoBoostList& list)>;

class BoostKeeper {
public:
    BoostKeeper(Booster& booster, std::function<std::int64_t()> now_ms = epoch_milliseconds)
        : booster_(booster), now_ms_(std::move(now_ms)) {}

    // The list as the data folder held it at start, and where changes go.
    void take_auto_boost(AutoBoostList list, KeepAutoBoostList keep) {
        auto_boost_ = std::move(list);
        keep_ = std::move(keep);
    }

    struct Reply {
        std::string line;      // the answer line, line feed included
        bool boosted = false;  // an apply succeeded: its game is to be watched
    };
    Reply answer(std::string_view line);
    // The watch saw a chosen game: boosted with the game's own mode. True
    // when the apply succeeded.
    bool apply_automatic(const AutoBoostGame& game);

    // The game's last process ended. Gives everything back if the user wants
    // it; true when it did.
    bool game_ended();
    // The boosted game showed no process through the grace period: given
    // back whatever the preference. True when something was held.
    bool give_back_unplayed();

    bool holding() const { return booster_.state().held; }
    std::string game() const { return booster_.state().process_name; }
    BoostOrigin origin() const { return origin_; }
    const AutoBoostList& auto_boost() const { return auto_boost_; }
    // The game's processes as the last apply found them, when it looked.
    std::optional<std::vector<std::uint32_t>> found_processes() const { return booster_.state().processes; }
    BoostStatus status() const;

private:
    Reply apply(const std::string& exe, bool safe_mode, const BoostTrigger& trigger);
    Reply set_auto_boost(AutoBoostList list);
    std::string game_name_of(const std::string& exe) const;

    Booster& booster_;
    std::function<std::int64_t()> now_ms_;
    std::int64_t since_ms_ = 0;
    bool safe_mode_ = false;
    bool auto_restore_ = true;
    BoostOrigin origin_ = BoostOrigin::Manual;
    std::string game_name_;
    AutoBoostList auto_boost_;
    KeepAutoBoostList keep_;
};

}  // namespace nerova
