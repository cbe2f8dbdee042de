#pragma once
// The keeper's life (keeper_server_posix.cpp, keeper_server_windows.cpp):
// the lock that keeps a second keeper out, the socket or named pipe, the
// recovery of what a previous run left, then one wait (poll(), or
// WaitForMultipleObjects) over the channel, the windows talking to it and
// the game's processes, until no boost and no window remain.

#include <chrono>

#include "boost/booster.h"
#include "keeper/game_watch.h"
#include "keeper/keeper_place.h"

namespace nerova {

// How long a keeper nobody has talked to yet waits for its first window.
inline constexpr std::chrono::seconds kFirstCallWait{10};

// The exit status: 0 when done or when another keeper holds the lock.
int run_keeper(Booster& booster, FindGame find_game, const KeeperPlace& place);  // POSIX
int run_keeper(Booster& booster, FindGame find_game, const KeeperPipe& names);   // Windows

}  // namespace nerova
