/*
 * Runs D-Bus daemons on two private buses for as long as a DesktopPeers object lives, and asks
 * them about their state. The constructor starts both buses, points the bus address variables at
 * them, then starts the chosen daemons one by one, waiting for each one's name. A bus or daemon
 * that does not come up ends the setup with a text in error_. Spawned children sit in processes_
 * in start order; the destructor stops them in reverse, then restores the variables. Queries turn
 * a missing reply into an empty or -1 result.
 */
#include "tests/integration/desktop_peers.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#ifndef NEROVA_PRIVATE_BUS_CONFIG
#error "NEROVA_PRIVATE_BUS_CONFIG must name the private bus configuration"
#endif

namespace nerova::testing {
namespace {

constexpr const char* kPolkitName = "org.freedesktop.PolicyKit1";
constexpr const char* kProfilesName = "net.hadess.PowerProfiles";
constexpr const char* kGameModeName = "com.feralinteractive.GameMode";

// False when the process is still running after the limit.
bool wait_at_most(GSubprocess* process, std::chrono::milliseconds limit) {
    GCancellable* cancel = g_cancellable_new();
    std::mutex mutex;
    std::condition_variable woken;
    bool done = false;
    // g_subprocess_wait has no time limit of its own, so a second thread cancels it. With a limit
    // of 3 s, a process that exits after 1 s wakes the timer early; one still running at 3 s makes
    // the wait return FALSE.
    std::thread timer([&] {
        std::unique_lock lock(mutex);
        if (!woken.wait_for(lock, limit, [&] { return done; })) g_cancellable_cancel(cancel);
    });
    const bool exited = g_subprocess_wait(process, cancel, nullptr) != FALSE;
    {
        // Setting done under the mutex keeps the wake-up from being lost between the timer's check
        // and its sleep. The join must precede the unref, since the timer uses cancel.
        const std::lock_guard lock(mutex);
        done = true;
    }
    woken.notify_one();
    timer.join();
    g_object_unref(cancel);
    return exited;
}

// Opens a connection of its own, because GLib's shared one from g_bus_get_sync may date from
// before the variables changed. The address is looked up on each call and so follows the
// environment. Null when the bus cannot be reached.
GDBusConnection* connect(GBusType type) {
    gchar* address = g_dbus_address_get_for_bus_sync(type, nullptr, nullptr);
    if (address == nullptr) return nullptr;
    const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                         G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(address, flags, nullptr, nullptr, nullptr);
    g_free(address);
    return connection;
}

// The reply, or null; the caller unrefs it.
GVariant* call(GBusType type, const char* name, const char* path, const char* interface, const char* method,
               GVariant* args) {
    GDBusConnection* connection = connect(type);
    if (connection == nullptr) {
        // Arguments from g_variant_new arrive floating and the D-Bus call would take them over.
        // Without a connection that call never happens, so they are sunk and released here.
        if (args != nullptr) g_variant_unref(g_variant_ref_sink(args));
        return nullptr;
    }
    // A peer that owns its name but does not answer, as after stop_game_mode, costs the full 5000
    // ms and then yields null.
    GVariant* reply = g_dbus_connection_call_sync(connection, name, path, interface, method, args, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    return reply;
}

GVariant* profiles_property(const char* property) {
    GVariant* reply = call(G_BUS_TYPE_SYSTEM, kProfilesName, "/net/hadess/PowerProfiles",
                           "org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", kProfilesName, property));
    if (reply == nullptr) return nullptr;
    GVariant* value = nullptr;
    // The reply is a tuple around one variant. value gets its own reference to what is inside, so
    // it outlives reply and the caller must unref it.
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    return value;
}

void remember(const char* name, std::string& saved, bool& had) {
    const char* value = std::getenv(name);
    // The flag keeps an unset variable apart from one set to an empty string, so that put_back can
    // restore either state.
    had = value != nullptr;
    if (had) saved = value;
}

void put_back(const char* name, const std::string& saved, bool had) {
    if (had)
        setenv(name, saved.c_str(), 1);
    else
        unsetenv(name);
}

}  // namespace

DesktopPeers::DesktopPeers(PeerChoice choice) : config_(NEROVA_PRIVATE_BUS_CONFIG) {
    remember("DBUS_SYSTEM_BUS_ADDRESS", saved_system_, had_system_);
    remember("DBUS_SESSION_BUS_ADDRESS", saved_session_, had_session_);

    const std::string system = start_bus();
    const std::string session = start_bus();
    if (system.empty() || session.empty()) {
        error_ = "dbus-daemon did not start";
        return;
    }
    // Must come before the daemons start: a launcher copies this process's environment when it is
    // created, and that copy leads a child to the private buses.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", system.c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", session.c_str(), 1);

    // Debian's own python: the module is installed for it only.
    start({"/usr/bin/python3", "-m", "dbusmock", "--system", "--template", "polkitd"}, {});
    if (!wait_for_name(G_BUS_TYPE_SYSTEM, kPolkitName)) {
        error_ = "the polkit mock did not start (python3-dbusmock)";
        return;
    }
    if (choice.grant_hold || choice.grant_switch) {
        GVariantBuilder allowed;
        g_variant_builder_init(&allowed, G_VARIANT_TYPE("as"));
        if (choice.grant_hold) g_variant_builder_add(&allowed, "s", "net.hadess.PowerProfiles.hold-profile");
        if (choice.grant_switch) g_variant_builder_add(&allowed, "s", "net.hadess.PowerProfiles.switch-profile");
        GVariant* reply = call(G_BUS_TYPE_SYSTEM, kPolkitName, "/org/freedesktop/PolicyKit1/Authority",
                               "org.freedesktop.DBus.Mock", "SetAllowed", g_variant_new("(as)", &allowed));
        if (reply != nullptr) g_variant_unref(reply);
    }
    if (choice.power_profiles) {
        std::vector<std::string> env;
        if (choice.performance_profile) env.emplace_back("POWER_PROFILE_DAEMON_FAKE_DRIVER=1");
        power_profiles_ = start({"/usr/libexec/power-profiles-daemon"}, env);
        if (!wait_for_name(G_BUS_TYPE_SYSTEM, kProfilesName)) {
            error_ = "power-profiles-daemon did not start";
            return;
        }
    }
    if (choice.game_mode) {
        game_mode_ = start({"gamemoded"}, {});
        if (!wait_for_name(G_BUS_TYPE_SESSION, kGameModeName)) error_ = "gamemoded did not start";
    }
}

// Also cleans up after a setup that stopped halfway, since processes_ holds whatever was spawned.
// With everything chosen the order is gamemoded, power-profiles-daemon, the polkit mock, session
// bus, system bus.
DesktopPeers::~DesktopPeers() {
    // Daemons first, buses last, each waited for.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
        g_subprocess_send_signal(*it, SIGTERM);
        // A stopped daemon acts on the signal only once running again.
        g_subprocess_send_signal(*it, SIGCONT);
        // gamemoded can deadlock in its own SIGTERM handler when the signal
        // lands on its reaper thread.
        if (!wait_at_most(*it, std::chrono::seconds(3))) {
            g_subprocess_force_exit(*it);
            g_subprocess_wait(*it, nullptr, nullptr);
        }
        g_object_unref(*it);
    }
    put_back("DBUS_SYSTEM_BUS_ADDRESS", saved_system_, had_system_);
    put_back("DBUS_SESSION_BUS_ADDRESS", saved_session_, had_session_);
}

// The returned pointer is borrowed: processes_ holds the reference and the destructor drops it.
// Null when the spawn fails, which the constructor notices when wait_for_name runs out.
GSubprocess* DesktopPeers::start(const std::vector<const char*>& argv, const std::vector<std::string>& extra_env) {
    GSubprocessLauncher* launcher = g_subprocess_launcher_new(
        static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_SILENCE | G_SUBPROCESS_FLAGS_STDERR_SILENCE));
    for (const std::string& entry : extra_env) {
        // Splits at the first '=': POWER_PROFILE_DAEMON_FAKE_DRIVER=1 has it at index 32, giving
        // that name and the value 1.
        const std::size_t equals = entry.find('=');
        g_subprocess_launcher_setenv(launcher, entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), TRUE);
    }
    std::vector<const char*> terminated(argv);
    terminated.push_back(nullptr);
    GSubprocess* process = g_subprocess_launcher_spawnv(launcher, terminated.data(), nullptr);
    g_object_unref(launcher);
    if (process != nullptr) processes_.push_back(process);
    return process;
}

std::string DesktopPeers::start_bus() {
    GSubprocessLauncher* launcher = g_subprocess_launcher_new(
        static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE));
    const std::string config = "--config-file=" + config_;
    // --nofork keeps the daemon in the process that GSubprocess tracks, so the destructor's
    // signals and waits reach the bus itself.
    const char* argv[] = {"dbus-daemon", config.c_str(), "--nofork", "--print-address", nullptr};
    GSubprocess* process = g_subprocess_launcher_spawnv(launcher, argv, nullptr);
    g_object_unref(launcher);
    if (process == nullptr) return {};
    // Recorded before the address is read, so a daemon that prints none is still stopped by the
    // destructor.
    processes_.push_back(process);

    // The address is the first line the daemon prints.
    GDataInputStream* lines = g_data_input_stream_new(g_subprocess_get_stdout_pipe(process));
    // Blocks until the daemon prints a line or closes its output. One that exits at once gives end
    // of file, hence a null line and the empty address that the constructor treats as failure.
    gchar* line = g_data_input_stream_read_line(lines, nullptr, nullptr, nullptr);
    g_object_unref(lines);
    std::string address = line != nullptr ? line : "";
    g_free(line);
    return address;
}

bool DesktopPeers::wait_for_name(GBusType bus, const char* name) {
    // 200 tries 50 ms apart wait about 10 s, plus the time the calls take. The bus itself answers
    // NameHasOwner, not the daemon; no reply counts as not owned.
    for (int attempt = 0; attempt < 200; ++attempt) {
        GVariant* reply = call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "NameHasOwner", g_variant_new("(s)", name));
        gboolean owned = FALSE;
        if (reply != nullptr) {
            g_variant_get(reply, "(b)", &owned);
            g_variant_unref(reply);
        }
        if (owned) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string DesktopPeers::active_profile() const {
    GVariant* value = profiles_property("ActiveProfile");
    if (value == nullptr) return {};
    std::string profile = g_variant_get_string(value, nullptr);
    g_variant_unref(value);
    return profile;
}

std::vector<std::string> DesktopPeers::held_profiles() const {
    std::vector<std::string> profiles;
    GVariant* holds = profiles_property("ActiveProfileHolds");
    if (holds == nullptr) return profiles;
    for (gsize i = 0; i < g_variant_n_children(holds); ++i) {
        GVariant* hold = g_variant_get_child_value(holds, i);
        const gchar* profile = nullptr;
        const gchar* application = nullptr;
        // "&s" borrows the strings from hold, so the text is built before hold is released. An
        // entry lacking either key is skipped; Profile "performance" with ApplicationId "app"
        // becomes "performance by app".
        if (g_variant_lookup(hold, "Profile", "&s", &profile) &&
            g_variant_lookup(hold, "ApplicationId", "&s", &application))
            profiles.push_back(std::string(profile) + " by " + application);
        g_variant_unref(hold);
    }
    g_variant_unref(holds);
    return profiles;
}

int DesktopPeers::game_mode_clients() const {
    GVariant* reply =
        call(G_BUS_TYPE_SESSION, kGameModeName, "/com/feralinteractive/GameMode", "org.freedesktop.DBus.Properties",
             "Get", g_variant_new("(ss)", kGameModeName, "ClientCount"));
    if (reply == nullptr) return -1;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    const int clients = g_variant_get_int32(value);
    g_variant_unref(value);
    g_variant_unref(reply);
    return clients;
}

std::vector<int> DesktopPeers::game_mode_games() const {
    std::vector<int> pids;
    GVariant* reply =
        call(G_BUS_TYPE_SESSION, kGameModeName, "/com/feralinteractive/GameMode", kGameModeName, "ListGames", nullptr);
    if (reply == nullptr) return pids;
    GVariantIter* games = nullptr;
    g_variant_get(reply, "(a(io))", &games);
    gint32 pid = 0;
    const gchar* path = nullptr;
    while (g_variant_iter_next(games, "(i&o)", &pid, &path)) pids.push_back(pid);
    g_variant_iter_free(games);
    g_variant_unref(reply);
    return pids;
}

void DesktopPeers::stop_game_mode() {
    // Does nothing when the daemon was not chosen or not spawned.
    if (game_mode_ != nullptr) g_subprocess_send_signal(game_mode_, SIGSTOP);
}

void DesktopPeers::stop_power_profiles() {
    if (power_profiles_ != nullptr) g_subprocess_send_signal(power_profiles_, SIGSTOP);
}

}  // namespace nerova::testing
