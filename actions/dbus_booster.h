#pragma once
// The Linux boost through D-Bus services, without administrator rights: the
// "performance" power profile held on power-profiles-daemon for the length
// of the boost, and the game's processes registered with GameMode.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "actions/booster.h"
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
// without a bus (dbus_boost_services gives the real ones).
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

// The boost over the services. One boost at a time: a second apply gives
// back the first one's hold and processes.
class DbusBooster final : public Booster {
public:
    explicit DbusBooster(BoostServices services) : services_(std::move(services)) {}

    Result<std::string> apply(const std::string& process_name, bool safe_mode) override;
    // Always succeeds: a hold also ends with its connection.
    Result<std::string> restore() override;
    // Nothing is left to undo: a hold and GameMode's registrations end with
    // the process that took them.
    Result<void> recover() override { return {}; }
    BoostState state() const override;

private:
    void give_back();

    BoostServices services_;
    mutable std::mutex mutex_;
    std::unique_ptr<PowerHold> hold_;
    std::vector<std::uint32_t> registered_;
    std::optional<std::string> boosted_;
};

// The real services on the system and session buses (dbus_booster_linux.cpp).
// `find_game` lists the game's processes (the game scan's name rule).
BoostServices dbus_boost_services(std::function<std::vector<std::uint32_t>(const std::string&)> find_game);

// The application id power-profiles-daemon shows beside a hold.
inline constexpr const char* kPowerHoldApplicationId = "nerova-frameforge";

}  // namespace nerova
