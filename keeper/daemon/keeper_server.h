#pragma once
// The keeper's life, its serve loop written once (keeper_server.cpp) over
// each system's channel: keeper_server_posix.cpp holds the lock, the socket
// and poll(); keeper_server_windows.cpp the mutex, the named pipe and
// WaitForMultipleObjects. After recovering what a previous run left, one
// wait over the channel, the windows talking to it and the game's
// processes, until no boost, no window and no chosen game remain. While no
// game is boosted and the player chose games, the wait's timer paces one
// look at the user's processes.

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boost/booster.h"
#include "keeper/common/keeper_channel.h"
#include "keeper/common/keeper_place.h"
#include "keeper/common/keeper_protocol.h"
#include "keeper/common/line_buffer.h"
#include "keeper/daemon/boost_keeper.h"
#include "keeper/daemon/game_watch.h"

namespace nerova {

// How long a keeper nobody has talked to yet waits for its first window.
inline constexpr std::chrono::seconds kFirstCallWait{10};
// An answer a window does not read in this time is dropped with the window.
inline constexpr std::chrono::seconds kAnswerSendDeadline{2};
// The watch looks at the user's processes at most this often.
inline constexpr std::chrono::seconds kWatchPeriod{5};
// A boost whose game showed no process since it began is given back after
// this long (the game ended as it was boosted, or a launcher handed over
// to an executable of another name).
inline constexpr std::chrono::seconds kNoProcessGrace{60};

using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

// The automatic boost as the keeper starts with it.
struct AutoBoostParts {
    AutoBoostList list;      // as the data folder held it
    KeepAutoBoostList keep;  // where a change goes; none: memory only
    // The user's own processes; none: the keeper never watches.
    std::function<std::vector<ProcessInfo>()> own_processes;
    SteadyNow now = std::chrono::steady_clock::now;
    std::chrono::milliseconds no_process_grace = kNoProcessGrace;
    // Says in the Historique why the keeper gave a boost back by itself.
    std::function<void(const std::string& sentence)> note;
    // Started at login: with nothing to watch it leaves without waiting
    // for a window.
    bool started_to_watch = false;
};

// One window talking to the keeper, as each system's channel holds it.
class KeeperWindow {
public:
    virtual ~KeeperWindow() = default;
    // Adds the bytes that came to `buffer`; false when the window closed or
    // broke. Nothing may have come yet.
    virtual bool receive() = 0;
    // One answer, given up past kAnswerSendDeadline.
    virtual bool send(const std::string& line);
    // Its lines answered, the window's next bytes are waited for.
    virtual bool read_on() { return true; }
    virtual ChannelHandle end() const = 0;

    LineBuffer buffer{kMostKeeperLineBytes};
    // Set by the wait that saw the window's bytes or its end.
    bool ready = false;
};

// The loop; each system's channel fills in the *_impl parts.
class KeeperServer {
public:
    KeeperServer(Booster& booster, FindGame find_game, AutoBoostParts parts = {})
        : keeper_(booster),
          watch_(std::move(find_game)),
          own_processes_(std::move(parts.own_processes)),
          now_(std::move(parts.now)),
          no_process_grace_(parts.no_process_grace),
          note_(std::move(parts.note)),
          served_(parts.started_to_watch) {
        keeper_.take_auto_boost(std::move(parts.list), std::move(parts.keep));
    }
    virtual ~KeeperServer() = default;
    KeeperServer(const KeeperServer&) = delete;
    KeeperServer& operator=(const KeeperServer&) = delete;

    // Until no boost and no window remain, or nobody came in time; false
    // when the channel failed (said on stderr).
    bool run();

protected:
    // What one wait saw besides the windows it marked ready.
    struct Wake {
        bool failed = false;      // said on stderr
        bool timed_out = false;   // nobody came
        bool incoming = false;    // a window is waiting to be taken in
        bool game_event = false;  // one of the processes waited for ended
    };
    using Windows = std::list<std::unique_ptr<KeeperWindow>>;

    // One wait over the channel, `windows()` and `processes`; no timeout is
    // no timer at all.
    virtual Wake wait_impl(std::optional<std::chrono::milliseconds> timeout,
                           const std::vector<ProcessWaitable>& processes) = 0;
    // Takes the waiting windows into `windows()`; false when the channel failed.
    virtual bool accept_impl() = 0;
    // A window was let go; false when the channel failed.
    virtual bool dropped_impl() { return true; }

    Windows& windows() { return windows_; }

private:
    // False when the window is done with (closed, broken or refused).
    bool serve(KeeperWindow& window);
    // Watching with no boost held: the player chose games and the keeper can look.
    bool looking() const;
    // One look at the user's processes; a chosen game seen is boosted.
    void look_for_chosen_games();
    // A boost given back by hand while its game runs is not taken again
    // for those processes.
    void pass_over_running(const std::string& exe);
    // After an apply: with no process of the game to wait for, the grace
    // period starts.
    void boosted_now();
    // With a grace period running: the game's processes looked for again
    // every kWatchPeriod, the boost given back when it is over.
    void look_for_the_boosted_game();
    // The wait's timer: the next look, or the grace period's end.
    std::optional<std::chrono::milliseconds> next_timer(bool idle) const;

    BoostKeeper keeper_;
    GameWatch watch_;
    std::function<std::vector<ProcessInfo>()> own_processes_;
    SteadyNow now_;
    std::chrono::steady_clock::time_point next_look_{};
    std::vector<std::uint32_t> passed_over_;
    std::chrono::milliseconds no_process_grace_;
    std::function<void(const std::string&)> note_;
    std::optional<std::chrono::steady_clock::time_point> grace_until_;
    // Nodes stay put: a window's pending call may point into it.
    Windows windows_;
    bool served_ = false;
};

// The exit status: 0 when done or when another keeper holds the lock.
int run_keeper(Booster& booster, FindGame find_game, const KeeperPlace& place, AutoBoostParts parts);  // POSIX
int run_keeper(Booster& booster, FindGame find_game, const KeeperPipe& names, AutoBoostParts parts);   // Windows

// Said on stderr, where a keeper started detached has nobody else to tell.
void report_keeper_trouble(const std::string& text);
// Gives back what a killed keeper left, once the channel is ours.
void recover_left_boost(Booster& booster);

}  // namespace nerova
