#pragma once
// The Linux boost through D-Bus services, without administrator rights: the
// "performance" power profile held on power-profiles-daemon for the length
// of the boost, and the game's processes registered with GameMode.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "boost/arrival_order.h"
#include "boost/booster.h"

namespace nerova {

// Giving up a hold is destroying it.
class PowerHold {
public:
    virtual ~PowerHold() = default;
};

// NotAsked: safe mode, with the service present. NoAnswer: the service is
// there but did not answer before the deadline.
enum class PowerOutcome { NoService, NotAsked, NoPerformanceProfile, Held, Refused, NoAnswer };

struct PowerAttempt {
    PowerOutcome outcome = PowerOutcome::NoService;
    std::string detail;               // Refused: the service's reason
    std::unique_ptr<PowerHold> hold;  // Held only
};

enum class GameModeOutcome { NoService, NoProcess, Registered, Refused, NoAnswer };

struct GameModeAttempt {
    GameModeOutcome outcome = GameModeOutcome::NoService;
    std::string detail;                     // Refused: the reason
    std::vector<std::uint32_t> registered;  // Registered: the processes GameMode took
};

// Whether a service is there, answered in time or not.
enum class Presence { Absent, Present, NoAnswer };

// When an apply or a restore must be over, whatever the services do.
using BoostDeadline = std::chrono::steady_clock::time_point;
inline constexpr std::chrono::seconds kBoostDeadline{5};

// The services, each a plain function so that the texts can be tested
// without a bus (dbus_boost_services gives the real ones). Every call
// returns by `deadline`.
struct BoostServices {
    std::function<Presence(BoostDeadline deadline)> power_profiles_present;
    std::function<PowerAttempt(const std::string& reason, BoostDeadline deadline)> hold_performance;
    // Whether GameMode answers at all, before any process is looked for.
    std::function<Presence(BoostDeadline deadline)> game_mode_present;
    std::function<GameModeAttempt(const std::vector<std::uint32_t>& pids, BoostDeadline deadline)> register_games;
    std::function<void(const std::vector<std::uint32_t>& pids, BoostDeadline deadline)> unregister_games;
    // The game's processes, by the game scan's name rule.
    std::function<std::vector<std::uint32_t>(const std::string& process_name)> find_game;
};

// The answer of apply_game_profile from what each service did.
Result<std::string> boost_answer(bool safe_mode, const PowerAttempt& power, const GameModeAttempt& game_mode);

// The boost over the services. One boost at a time: a second apply gives
// back the first one's hold and processes. Applies and restores are carried
// out in arrival order; no lock is held while a service is called.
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
    void release_registrations(const std::vector<std::uint32_t>& processes) override;

private:
    struct Held {
        std::unique_ptr<PowerHold> hold;
        std::vector<std::uint32_t> registered;
    };
    // Takes what is held out of the state, to be given back with no lock held.
    Held take_held();
    void give_back(Held held, BoostDeadline deadline);

    BoostServices services_;
    ArrivalOrder order_;
    mutable std::mutex mutex_;  // the four below, never held across a call
    std::unique_ptr<PowerHold> hold_;
    std::vector<std::uint32_t> registered_;
    std::optional<std::string> boosted_;
    std::optional<std::vector<std::uint32_t>> found_;  // the apply's look-up, when it made one
};

// The real services on the system and session buses (dbus_booster_linux.cpp).
// `find_game` lists the game's processes (the game scan's name rule).
BoostServices dbus_boost_services(std::function<std::vector<std::uint32_t>(const std::string&)> find_game);

// The application id power-profiles-daemon shows beside a hold.
inline constexpr const char* kPowerHoldApplicationId = "nerova-frameforge";

}  // namespace nerova
