#pragma once
// The game's counters read from the system at one moment (Linux: its
// threads' schedstat and status under /proc).

#include <cstdint>
#include <span>
#include <unordered_map>

#include "sessions/run_queue_counters.h"

namespace nerova {

// Reads a game's counters sample after sample. A thread that did not run
// since the last sample cannot have been switched out, so its status (the
// dearest text to read) is read again only for threads that ran: most of a
// game's threads sleep.
class GameCounterSampler {
public:
    // The sums over every thread of every process in `pids`; a process that
    // ended or cannot be read adds nothing.
    GameCounters sample(std::span<const int> pids);

private:
    struct ThreadSeen {
        std::uint64_t run_ns = 0;
        std::uint64_t nonvoluntary_switches = 0;
        bool present = false;
    };
    std::unordered_map<int, ThreadSeen> seen_;
};

// One sample without a sampler's memory.
GameCounters read_game_counters(std::span<const int> pids);

}  // namespace nerova
