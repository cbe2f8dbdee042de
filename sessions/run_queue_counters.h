#pragma once
// What a priority or power boost acts on, read from the texts Linux keeps
// for any process of the user's own, without rights: time on a processor
// and time waiting for one (schedstat), switches the scheduler forced
// (status), and the system's processor pressure (PSI).

#include <cstdint>
#include <optional>
#include <string_view>

namespace nerova {

// One thread's /proc/PID/task/TID/schedstat: "RUN_NS WAIT_NS SLICES".
struct ThreadSchedule {
    std::uint64_t run_ns = 0;
    std::uint64_t wait_ns = 0;
    bool operator==(const ThreadSchedule&) const = default;
};
std::optional<ThreadSchedule> parse_schedstat(std::string_view text);

// voluntary_ctxt_switches and nonvoluntary_ctxt_switches of /proc/PID/status.
struct ContextSwitches {
    std::uint64_t voluntary = 0;
    std::uint64_t nonvoluntary = 0;
    bool operator==(const ContextSwitches&) const = default;
};
std::optional<ContextSwitches> parse_context_switches(std::string_view status);

// The "some" line's total= of /proc/pressure/cpu (microseconds stalled).
std::optional<std::uint64_t> parse_cpu_pressure_total(std::string_view text);

// A game's counters at one moment: its threads' sums, its processes' switches.
struct GameCounters {
    std::uint64_t run_ns = 0;
    std::uint64_t wait_ns = 0;
    std::uint64_t nonvoluntary_switches = 0;
    bool operator==(const GameCounters&) const = default;
};

// Between two moments: the share of the game's runnable time spent waiting
// for a processor (0 to 1), and the switches forced per second on a
// processor. Absent when the game neither ran nor waited between them, or
// a counter went back (threads ended between the samples).
struct Contention {
    double waiting_share = 0;
    double forced_switches_per_cpu_second = 0;
};
std::optional<Contention> contention_between(const GameCounters& before, const GameCounters& after);

}  // namespace nerova
