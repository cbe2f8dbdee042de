/*
 * Works out how long ago a process started from two inputs its caller has already read: the text
 * of its stat line and the time since boot. It steps over the fields by their blanks, so nothing
 * is split or copied.
 */
#include "app/boot_report.h"

#include <charconv>

namespace nerova {

std::optional<std::uint64_t> milliseconds_since_start(std::string_view stat_line, double boot_seconds_now,
                                                      long ticks_per_second) {
    // The command name in parentheses may hold spaces and parentheses: the
    // fields start after the last ')'.
    const std::size_t name_end = stat_line.rfind(')');
    if (name_end == std::string_view::npos || ticks_per_second <= 0) return std::nullopt;
    std::string_view rest = stat_line.substr(name_end + 1);
    // Fields 3 (state) to 21 come before the start time.
    constexpr int kFieldsBefore = 19;
    // Each round drops one field. The last round only skips the blanks, so rest then begins with
    // the start time.
    for (int field = 0; field <= kFieldsBefore; ++field) {
        const std::size_t begin = rest.find_first_not_of(' ');
        if (begin == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(begin);
        if (field == kFieldsBefore) break;
        const std::size_t end = rest.find(' ');
        if (end == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(end);
    }
    std::uint64_t start_ticks = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), start_ticks);
    if (error != std::errc() || (end != rest.data() + rest.size() && *end != ' ' && *end != '\n')) return std::nullopt;
    // 250 ticks at 100 per second is 2.5 s; at 4.0 s since boot that gives 1.5, so 1500 is
    // returned.
    const double elapsed = boot_seconds_now - static_cast<double>(start_ticks) / static_cast<double>(ticks_per_second);
    if (elapsed < 0) return std::nullopt;
    // The cast truncates, so adding 0.5 rounds to the nearest millisecond.
    return static_cast<std::uint64_t>(elapsed * 1000.0 + 0.5);
}

}  // namespace nerova
