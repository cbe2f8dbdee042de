#pragma once
// Pure readers of the Linux /proc and /etc texts the metrics reader uses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monitoring/cpu_times.h"

namespace nerova {

// The "cpuN" lines of /proc/stat, in file order (the aggregate "cpu" line is skipped).
std::vector<CpuTimes> parse_proc_stat(std::string_view text);

// "model name" of each processor entry of /proc/cpuinfo, in order, exactly as written.
std::vector<std::string> parse_cpu_models(std::string_view cpuinfo);

struct MemoryFigures {
    std::uint64_t total_bytes = 0;
    std::uint64_t available_bytes = 0;
};
// MemTotal and MemAvailable of /proc/meminfo (kB), in bytes; 0 when absent.
MemoryFigures parse_meminfo(std::string_view text);

// Whole seconds of the first field of /proc/uptime; 0 when unreadable.
std::uint64_t parse_uptime_seconds(std::string_view text);

// PRETTY_NAME of /etc/os-release without its quotes; absent when missing or empty.
std::optional<std::string> parse_pretty_name(std::string_view os_release);

// A process's name: the file name of argv[0] split at '/' and '\' (so a
// Windows game under Wine shows as "cs2.exe"), else its comm.
std::string process_name(std::string_view cmdline, std::string_view comm);

}  // namespace nerova
