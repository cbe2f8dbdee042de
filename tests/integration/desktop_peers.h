#pragma once
// Real D-Bus peers for the Linux edition's tests: a private system bus and
// session bus (dbus-daemon), python3-dbusmock's polkit template granting
// profile holds, Debian's power-profiles-daemon and gamemoded. Each test
// chooses which peers run; everything is stopped and waited for at the end.

#include <string>
#include <vector>

#include <gio/gio.h>

namespace nerova::testing {

struct PeerChoice {
    bool power_profiles = true;
    // POWER_PROFILE_DAEMON_FAKE_DRIVER=1: the daemon's own test switch that
    // adds "performance"; without it these machines offer only two profiles.
    bool performance_profile = true;
    bool grant_hold = true;
    // Also lets the profile itself be switched (powerprofilesctl set).
    bool grant_switch = false;
    bool game_mode = true;
};

class DesktopPeers {
public:
    // Points DBUS_SYSTEM_BUS_ADDRESS and DBUS_SESSION_BUS_ADDRESS of this
    // process at the private buses until destruction.
    explicit DesktopPeers(PeerChoice choice);
    ~DesktopPeers();
    DesktopPeers(const DesktopPeers&) = delete;
    DesktopPeers& operator=(const DesktopPeers&) = delete;

    // Empty when everything started; else what did not.
    const std::string& error() const { return error_; }

    // power-profiles-daemon's ActiveProfile, and the profiles of its holds.
    std::string active_profile() const;
    std::vector<std::string> held_profiles() const;
    // GameMode's ClientCount; -1 when it cannot be read.
    int game_mode_clients() const;
    // The processes GameMode's ListGames names.
    std::vector<int> game_mode_games() const;
    // Stops gamemoded (SIGSTOP): its name stays owned and no call gets an answer.
    void stop_game_mode();
    // The same for power-profiles-daemon.
    void stop_power_profiles();

private:
    GSubprocess* start(const std::vector<const char*>& argv, const std::vector<std::string>& extra_env);
    std::string start_bus();
    bool wait_for_name(GBusType bus, const char* name);

    std::string error_;
    std::string config_;
    std::vector<GSubprocess*> processes_;
    GSubprocess* game_mode_ = nullptr;
    GSubprocess* power_profiles_ = nullptr;
    std::string saved_system_, saved_session_;
    bool had_system_ = false, had_session_ = false;
};

}  // namespace nerova::testing
