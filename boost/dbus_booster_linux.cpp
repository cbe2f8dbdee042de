#include <unistd.h>

#include <array>
#include <chrono>

#include "base/private_bus.h"
#include "boost/dbus_booster.h"
#include "boost/dbus_replies.h"

namespace nerova {
namespace {

struct ProfileService {
    const char* name;
    const char* path;
    const char* interface;
};

// The newer name first: power-profiles-daemon 0.20 and later answer on both.
constexpr std::array<ProfileService, 2> kProfileServices{{
    {"org.freedesktop.UPower.PowerProfiles", "/org/freedesktop/UPower/PowerProfiles",
     "org.freedesktop.UPower.PowerProfiles"},
    {"net.hadess.PowerProfiles", "/net/hadess/PowerProfiles", "net.hadess.PowerProfiles"},
}};

constexpr const char* kGameModeName = "com.feralinteractive.GameMode";
constexpr const char* kGameModePath = "/com/feralinteractive/GameMode";

// How long a hold's release may take when it is given back: closing the
// connection ends the hold anyway.
constexpr std::chrono::seconds kReleaseDeadline{2};

BoostDeadline release_deadline() { return std::chrono::steady_clock::now() + kReleaseDeadline; }

struct FoundService {
    Presence presence = Presence::Absent;
    const ProfileService* service = nullptr;
};

FoundService find_profile_service(const PrivateBus& bus, BoostDeadline deadline) {
    for (const ProfileService& service : kProfileServices) {
        if (bus.offers(service.name, deadline)) return {Presence::Present, &service};
    }
    return {bus.stalled() ? Presence::NoAnswer : Presence::Absent, nullptr};
}

// The hold ends with ReleaseProfile, and in any case when the connection
// closes: a crash of the program gives the user's profile back by itself.
class ProfileHold final : public PowerHold {
public:
    ProfileHold(PrivateBus bus, const ProfileService& service, std::uint32_t cookie)
        : bus_(std::move(bus)), service_(service), cookie_(cookie) {}
    ~ProfileHold() override {
        (void)bus_.call(service_.name, service_.path, service_.interface, "ReleaseProfile", {cookie_}, nullptr,
                        release_deadline());
    }

private:
    PrivateBus bus_;
    ProfileService service_;
    std::uint32_t cookie_;
};

Presence presence_on(BusKind kind, BoostDeadline deadline, const char* name) {
    auto bus = PrivateBus::open(kind, deadline);
    if (!bus.ok()) return bus.error().timed_out ? Presence::NoAnswer : Presence::Absent;
    if (name == nullptr) return find_profile_service(bus.value(), deadline).presence;
    if (bus.value().offers(name, deadline)) return Presence::Present;
    return bus.value().stalled() ? Presence::NoAnswer : Presence::Absent;
}

Presence power_profiles_present(BoostDeadline deadline) { return presence_on(BusKind::System, deadline, nullptr); }

PowerAttempt hold_performance(const std::string& reason, BoostDeadline deadline) {
    const auto no_answer = [] { return PowerAttempt{PowerOutcome::NoAnswer, {}, nullptr}; };
    auto bus = PrivateBus::open(BusKind::System, deadline);
    if (!bus.ok()) return bus.error().timed_out ? no_answer() : PowerAttempt{};
    const FoundService found = find_profile_service(bus.value(), deadline);
    if (found.presence == Presence::NoAnswer) return no_answer();
    if (found.service == nullptr) return {};
    const ProfileService& service = *found.service;
    // The daemon accepts a hold on a profile no driver offers and reports it
    // as active, so the list is read first.
    auto profiles = bus.value().property(service.name, service.path, service.interface, "Profiles", deadline);
    if (bus.value().stalled()) return no_answer();
    if (!profiles.ok() || !offers_performance_profile(profiles.value().get()))
        return {PowerOutcome::NoPerformanceProfile, {}, nullptr};

    auto cookie = bus.value().call(service.name, service.path, service.interface, "HoldProfile",
                                   {"performance", reason.c_str(), kPowerHoldApplicationId}, "u", deadline);
    if (bus.value().stalled()) return no_answer();
    if (!cookie.ok()) return {PowerOutcome::Refused, cookie.error(), nullptr};
    const auto value = first_argument<dbus_uint32_t>(cookie.value().get());
    return {PowerOutcome::Held, {}, std::make_unique<ProfileHold>(std::move(bus).value(), service, value)};
}

Presence game_mode_present(BoostDeadline deadline) { return presence_on(BusKind::Session, deadline, kGameModeName); }

// GameMode's order: the process asking first, the game second.
Result<std::int32_t> game_mode_call(const PrivateBus& bus, const char* method, std::uint32_t pid,
                                    BoostDeadline deadline) {
    auto reply = bus.call(kGameModeName, kGameModePath, kGameModeName, method,
                          {static_cast<std::int32_t>(getpid()), static_cast<std::int32_t>(pid)}, "i", deadline);
    if (!reply.ok()) return failure(reply.error());
    return static_cast<std::int32_t>(first_argument<dbus_int32_t>(reply.value().get()));
}

GameModeAttempt register_games(const std::vector<std::uint32_t>& pids, BoostDeadline deadline) {
    auto bus = PrivateBus::open(BusKind::Session, deadline);
    if (!bus.ok()) {
        if (bus.error().timed_out) return {GameModeOutcome::NoAnswer, {}, {}};
        return {GameModeOutcome::Refused, bus.error().message, {}};
    }
    GameModeAttempt attempt{GameModeOutcome::Refused, {}, {}};
    for (const std::uint32_t pid : pids) {
        auto status = game_mode_call(bus.value(), "RegisterGameByPID", pid, deadline);
        if (bus.value().stalled()) break;
        if (status.ok() && status.value() == -1) {
            // -1 is also GameMode's answer for a game it holds already (a
            // killed keeper's registration): 2 says it is registered.
            const auto known = game_mode_call(bus.value(), "QueryStatusByPID", pid, deadline);
            if (known.ok() && known.value() == 2) status = 0;
        }
        if (bus.value().stalled()) break;
        if (status.ok() && status.value() == 0) {
            attempt.registered.push_back(pid);
        } else {
            // -1 failed, -2 rejected (GameMode's own lists): the first reason is kept.
            if (attempt.detail.empty())
                attempt.detail = status.ok() ? "code " + std::to_string(status.value()) : status.error();
        }
    }
    if (!attempt.registered.empty())
        attempt.outcome = GameModeOutcome::Registered;
    else if (bus.value().stalled())
        attempt.outcome = GameModeOutcome::NoAnswer;
    return attempt;
}

void unregister_games(const std::vector<std::uint32_t>& pids, BoostDeadline deadline) {
    auto bus = PrivateBus::open(BusKind::Session, deadline);
    if (!bus.ok()) return;
    // A game that already ended is gone from GameMode's list: nothing to report.
    for (const std::uint32_t pid : pids) {
        (void)game_mode_call(bus.value(), "UnregisterGameByPID", pid, deadline);
        if (bus.value().stalled()) return;
    }
}

}  // namespace
BoostServices dbus_boost_services(std::function<std::vector<std::uint32_t>(const std::string&)> find_game) {
    return {power_profiles_present, hold_performance, game_mode_present,
            register_games,         unregister_games, std::move(find_game)};
}

}  // namespace nerova
