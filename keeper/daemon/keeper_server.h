#pragma once
// The keeper's life, its serve loop written once (keeper_server.cpp) over
// each system's channel: keeper_server_posix.cpp holds the lock, the socket
// and poll(); keeper_server_windows.cpp the mutex, the named pipe and
// WaitForMultipleObjects. After recovering what a previous run left, one
// wait over the channel, the windows talking to it and the game's
// processes, until no boost and no window remain.

#include <chrono>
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
    KeeperServer(Booster& booster, FindGame find_game) : keeper_(booster), watch_(std::move(find_game)) {}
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

    BoostKeeper keeper_;
    GameWatch watch_;
    // Nodes stay put: a window's pending call may point into it.
    Windows windows_;
    bool served_ = false;
};

// The exit status: 0 when done or when another keeper holds the lock.
int run_keeper(Booster& booster, FindGame find_game, const KeeperPlace& place);  // POSIX
int run_keeper(Booster& booster, FindGame find_game, const KeeperPipe& names);   // Windows

// Said on stderr, where a keeper started detached has nobody else to tell.
void report_keeper_trouble(const std::string& text);
// Gives back what a killed keeper left, once the channel is ours.
void recover_left_boost(Booster& booster);

}  // namespace nerova
