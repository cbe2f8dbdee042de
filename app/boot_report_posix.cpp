/*
 * Feeds this process's own stat line and the boot clock to milliseconds_since_start, which does
 * the parsing.
 */
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/boot_report.h"

namespace nerova {

std::optional<std::uint64_t> milliseconds_since_process_start() {
    std::ifstream file("/proc/self/stat");
    const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    timespec now{};
    if (line.empty() || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    // sysconf answers -1 on failure, which the parser turns down as a tick rate.
    return milliseconds_since_start(line, seconds, ::sysconf(_SC_CLK_TCK));
}

}  // namespace nerova
