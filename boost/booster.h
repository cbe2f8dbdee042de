#pragma once
// Boosting a game and giving the system back afterwards: the contract each
// system implements (powercfg_booster.h, dbus_booster.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "journal/change_journal.h"

namespace nerova {

// A game rarely runs more processes than this; past it, a name shared by
// many processes is more likely another program's than the game's. The
// boost registers and the keeper waits for at most this many.
inline constexpr std::size_t kMostRegisteredProcesses = 16;

// Whether a boost is held (a restore has something to give back), and for
// which game (empty when no apply succeeded since the last restore).
struct BoostState {
    bool held = false;
    std::string process_name;
    // The game's processes as the apply found them, when it looked them up
    // (at most kMostRegisteredProcesses): the keeper's wait starts from them
    // instead of listing the system's processes again.
    std::optional<std::vector<std::uint32_t>> processes = std::nullopt;
    // Processes a service keeps registered past this process's end (GameMode
    // keeps a game until the game ends): a later run must give them back.
    std::vector<std::uint32_t> registered = {};
};

// Who asked for a boost: the window's button, the keeper's watch, or the
// launch option wrapping the game.
enum class BoostOrigin { Manual, Automatic, Launch };

// What the journal says of the next apply besides the game's process name.
struct BoostTrigger {
    BoostOrigin origin = BoostOrigin::Manual;
    std::string game_name;  // the game's name when known, else the process name
};

std::string_view boost_origin_name(BoostOrigin origin);  // "manual" | "automatic" | "launch"
// What the journal's boost entry says of it.
BoostMark boost_mark(const BoostTrigger& trigger, const std::string& process_name);

class Booster {
public:
    virtual ~Booster() = default;

    // Said before the apply it describes; only a journaled boost keeps it.
    virtual void describe_next_apply(const BoostTrigger& /*trigger*/) {}

    // Success: the French sentence the page shows.
    virtual Result<std::string> apply(const std::string& process_name, bool safe_mode) = 0;
    virtual Result<std::string> restore() = 0;
    // Undoes what a previous run could not (it crashed, was killed or
    // restarted mid-boost). Called once at start-up; nothing to do is success.
    virtual Result<void> recover() = 0;
    virtual BoostState state() const = 0;
    // Gives back registrations an earlier run made and could not (their
    // processes as its state named them).
    virtual void release_registrations(const std::vector<std::uint32_t>& /*processes*/) {}
};

}  // namespace nerova
