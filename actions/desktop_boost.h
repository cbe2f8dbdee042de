#pragma once
// Boosting a game with a Linux desktop's own services, without administrator
// rights: the "performance" power profile held on power-profiles-daemon for
// the length of the boost, and the game's processes registered with GameMode.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/result.h"

namespace nerova {

// Giving up a hold is destroying it.
class PowerHold {
public:
    virtual ~PowerHold() = default;
};

// NotAsked: safe mode, with the service present.
enum class PowerOutcome { NoService, NotAsked, NoPerformanceProfile, Held, Refused };

struct PowerAttempt {
    PowerOutcome outcome = PowerOutcome::NoService;
    std::string detail;               // Refused: the service's reason
    std::unique_ptr<PowerHold> hold;  // Held only
};

enum class GameModeOutcome { NoService, NoProcess, Registered, Refused };

struct GameModeAttempt {
    GameModeOutcome outcome = GameModeOutcome::NoService;
    std::string detail;                     // Refused: the reason
    std::vector<std::uint32_t> registered;  // Registered: the processes GameMode took
};

// The services, each a plain function so that the texts can be tested
// without a bus (boost_services_linux.cpp gives the real ones).
struct BoostServices {
    std::function<bool()> power_profiles_present;
    std::function<PowerAttempt(const std::string& reason)> hold_performance;
    // Whether GameMode answers at all, before any process is looked for.
    std::function<bool()> game_mode_present;
    std::function<GameModeAttempt(const std::vector<std::uint32_t>& pids)> register_games;
    std::function<void(const std::vector<std::uint32_t>& pids)> unregister_games;
    // The game's processes, by the game scan's name rule.
    std::function<std::vector<std::uint32_t>(const std::string& process_name)> find_game;
};

// The answer of apply_game_profile from what each service did.
Result<std::string> boost_answer(bool safe_mode, const PowerAttempt& power, const GameModeAttempt& game_mode);

// apply_game_profile / restore_windows_profile over the services. One boost
// at a time: a second apply gives back the first one's hold and processes.
class DesktopBoost {
public:
    explicit DesktopBoost(BoostServices services) : services_(std::move(services)) {}

    Result<std::string> apply(const std::string& process_name, bool safe_mode);
    // Always succeeds: a hold also ends with its connection.
    Result<std::string> restore();

private:
    void give_back();

    BoostServices services_;
    std::mutex mutex_;
    std::unique_ptr<PowerHold> hold_;
    std::vector<std::uint32_t> registered_;
};

}  // namespace nerova
