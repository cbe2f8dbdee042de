#pragma once
// The keeper's own logic, free of sockets and processes: each request line
// answered over the booster, and the end of the game turned into a restore
// when the user wants it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "boost/boost_control.h"
#include "boost/booster.h"

namespace nerova {

class BoostKeeper {
public:
    BoostKeeper(Booster& booster, std::function<std::int64_t()> now_ms = epoch_milliseconds)
        : booster_(booster), now_ms_(std::move(now_ms)) {}

    struct Reply {
        std::string line;      // the answer line, line feed included
        bool boosted = false;  // an apply succeeded: its game is to be watched
    };
    Reply answer(std::string_view line);

    // The game's last process ended. Gives everything back if the user wants
    // it; true when it did.
    bool game_ended();

    bool holding() const { return booster_.state().held; }
    std::string game() const { return booster_.state().process_name; }
    // The game's processes as the last apply found them, when it looked.
    std::optional<std::vector<std::uint32_t>> found_processes() const { return booster_.state().processes; }
    BoostStatus status() const;

private:
    Booster& booster_;
    std::function<std::int64_t()> now_ms_;
    std::int64_t since_ms_ = 0;
    bool safe_mode_ = false;
    bool auto_restore_ = true;
};

}  // namespace nerova
