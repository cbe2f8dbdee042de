/*
 * Talks to power-profiles-daemon on the system bus and to GameMode on the session bus, and packs
 * these calls into a BoostServices. A power hold keeps its own bus connection for as long as it
 * lives, because the daemon ties the hold to that connection. The GameMode functions instead open
 * a connection per call and identify games by process id. Bus errors become outcomes or are
 * dropped, so the caller gets a reason to show or nothing.
 */
#include <unistd.h>

#include <array>
#include <cstring>

#include "actions/dbus_booster.h"
#include "base/private_bus.h"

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

// The pointer refers to the constant table above, so it stays valid after the bus is closed. Null
// means that neither name is offered.
const ProfileService* find_profile_service(const PrivateBus& bus) {
    for (const ProfileService& service : kProfileServices) {
        if (bus.offers(service.name)) return &service;
    }
    return nullptr;
}

// A property that cannot be read counts as a profile not offered, so no hold is attempted.
bool offers_performance(const PrivateBus& bus, const ProfileService& service) {
    auto profiles = bus.property(service.name, service.path, service.interface, "Profiles");
    if (!profiles.ok()) return false;
    GVariant* list = profiles.value().get();
    const gsize count = g_variant_n_children(list);
    for (gsize i = 0; i < count; ++i) {
        GVariantOwner entry(g_variant_get_child_value(list, i));
        const gchar* profile = nullptr;
        // The \"&s\" format borrows the text from entry instead of copying it, so profile must not
        // be used once entry is gone. An entry without a string under \"Profile\" is passed over.
        if (g_variant_lookup(entry.get(), "Profile", "&s", &profile) && std::strcmp(profile, "performance") == 0)
            return true;
    }
    return false;
}

// The hold ends with ReleaseProfile, and in any case when the connection
// closes: a crash of the program gives the user's profile back by itself.
class ProfileHold final : public PowerHold {
public:
    ProfileHold(PrivateBus bus, const ProfileService& service, std::uint32_t cookie)
        : bus_(std::move(bus)), service_(service), cookie_(cookie) {}
    // The body runs before bus_ is destroyed, so the release still goes out on the connection that
    // took the hold. Its result is dropped because a destructor has nobody to report to.
    ~ProfileHold() override {
        (void)bus_.call(service_.name, service_.path, service_.interface, "ReleaseProfile",
                        g_variant_new("(u)", cookie_), nullptr);
    }

private:
    PrivateBus bus_;
    ProfileService service_;
    std::uint32_t cookie_;
};

bool power_profiles_present() {
    auto bus = PrivateBus::open(G_BUS_TYPE_SYSTEM);
    return bus.ok() && find_profile_service(bus.value()) != nullptr;
}

// The empty returns give the default attempt, NoService: an unreachable bus and a missing daemon
// look the same to the caller.
PowerAttempt hold_performance(const std::string& reason) {
    auto bus = PrivateBus::open(G_BUS_TYPE_SYSTEM);
    if (!bus.ok()) return {};
    const ProfileService* service = find_profile_service(bus.value());
    if (service == nullptr) return {};
    // The daemon accepts a hold on a profile no driver offers and reports it
    // as active, so the list is read first.
    if (!offers_performance(bus.value(), *service)) return {PowerOutcome::NoPerformanceProfile, {}, nullptr};

    auto cookie =
        bus.value().call(service->name, service->path, service->interface, "HoldProfile",
                         g_variant_new("(sss)", "performance", reason.c_str(), kPowerHoldApplicationId), "(u)");
    if (!cookie.ok()) return {PowerOutcome::Refused, cookie.error(), nullptr};
    // The cookie is the daemon's number for this hold, and ReleaseProfile needs it to end the
    // right one.
    guint32 value = 0;
    g_variant_get(cookie.value().get(), "(u)", &value);
    // The connection moves into the hold. If it stayed local, it would close on return and the
    // profile would be lost at once.
    return {PowerOutcome::Held, {}, std::make_unique<ProfileHold>(std::move(bus).value(), *service, value)};
}

bool game_mode_present() {
    auto bus = PrivateBus::open(G_BUS_TYPE_SESSION);
    return bus.ok() && bus.value().offers(kGameModeName);
}

// Two levels of failure come back: an error when the call itself failed, and a non-zero status
// when GameMode answered but did not accept. A caller that needs the outcome must check both.
Result<std::int32_t> game_mode_call(const PrivateBus& bus, const char* method, std::uint32_t pid) {
    auto reply = bus.call(kGameModeName, kGameModePath, kGameModeName, method,
                          g_variant_new("(ii)", static_cast<gint32>(pid), static_cast<gint32>(getpid())), "(i)");
    if (!reply.ok()) return failure(reply.error());
    gint32 status = 0;
    g_variant_get(reply.value().get(), "(i)", &status);
    return status;
}

// One accepted process is enough for Registered. With pids 10 and 11 answering 0 and -2,
// registered is {10} and detail is \"code -2\"; if both answer -2, the outcome stays Refused. An
// empty list would also give Refused, without a reason, but DbusBooster::apply does not pass one.
GameModeAttempt register_games(const std::vector<std::uint32_t>& pids) {
    auto bus = PrivateBus::open(G_BUS_TYPE_SESSION);
    if (!bus.ok()) return {GameModeOutcome::Refused, bus.error(), {}};
    GameModeAttempt attempt{GameModeOutcome::Refused, {}, {}};
    for (const std::uint32_t pid : pids) {
        auto status = game_mode_call(bus.value(), "RegisterGameByPID", pid);
        if (status.ok() && status.value() == 0) {
            attempt.registered.push_back(pid);
        } else {
            // -1 failed, -2 rejected (GameMode's own lists): the first reason is kept.
            if (attempt.detail.empty())
                attempt.detail = status.ok() ? "code " + std::to_string(status.value()) : status.error();
        }
    }
    if (!attempt.registered.empty()) attempt.outcome = GameModeOutcome::Registered;
    return attempt;
}

// Best effort: with no bus the function returns silently, and a failure for one process does not
// stop the others.
void unregister_games(const std::vector<std::uint32_t>& pids) {
    auto bus = PrivateBus::open(G_BUS_TYPE_SESSION);
    if (!bus.ok()) return;
    // A game that already ended is gone from GameMode's list: nothing to report.
    for (const std::uint32_t pid : pids) (void)game_mode_call(bus.value(), "UnregisterGameByPID", pid);
}

}  // namespace

// The values follow the field order of BoostServices. The two presence checks have the same
// signature, so swapping them would still compile.
BoostServices dbus_boost_services(std::function<std::vector<std::uint32_t>(const std::string&)> find_game) {
    return {power_profiles_present, hold_performance, game_mode_present,
            register_games,         unregister_games, std::move(find_game)};
}

}  // namespace nerova
