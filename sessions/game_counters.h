#pragma once
// The game's counters read from the system at one moment (Linux: its
// threads' schedstat and its processes' status under /proc).

#include <span>

#include "sessions/run_queue_counters.h"

namespace nerova {

// The sums over every thread of every process in `pids`; a process that
// ended or cannot be read adds nothing.
GameCounters read_game_counters(std::span<const int> pids);

}  // namespace nerova
