#pragma once
// The keeper's life (keeper_server_posix.cpp): the lock that keeps a second
// keeper out, the socket, the recovery of what a previous run left, then
// one poll() loop over the socket, the windows talking to it and the game's
// processes, until no boost and no window remain. POSIX builds only.

#include <chrono>

#include "actions/booster.h"
#include "keeper/game_watch.h"
#include "keeper/keeper_place.h"

namespace nerova {

// How long a keeper nobody has talked to yet waits for its first window.
inline constexpr std::chrono::seconds kFirstCallWait{10};

// The exit status: 0 when done or when another keeper holds the lock.
int run_keeper(Booster& booster, FindGame find_game, const KeeperPlace& place);

}  // namespace nerova
