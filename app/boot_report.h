#pragma once
// Development builds can report moments of the page's life on stderr with
// the time since the process started, for the start-up benchmark.

#include <cstdint>
#include <optional>
#include <string_view>

namespace nerova {

// Milliseconds from the start recorded in a /proc/PID/stat line (field 22,
// in clock ticks since boot) to `boot_seconds_now` (CLOCK_BOOTTIME);
// nothing when the line cannot be read or the start lies ahead.
std::optional<std::uint64_t> milliseconds_since_start(std::string_view stat_line, double boot_seconds_now,
                                                      long ticks_per_second);

// The same for this process, read from the system (boot_report_posix.cpp).
std::optional<std::uint64_t> milliseconds_since_process_start();

}  // namespace nerova
