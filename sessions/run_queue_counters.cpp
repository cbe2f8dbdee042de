/*
 * Parses the kernel's texts on thread scheduling and CPU pressure, and compares two sets of
 * counters. The parsers share take_number, which consumes a number from the front of a view, and
 * they give none rather than a default when a field is missing. contention_between takes two
 * samples of running totals and yields the share of time spent waiting and the rate of forced
 * switches.
 */
#include "sessions/run_queue_counters.h"

#include <charconv>

namespace nerova {
namespace {

// Stops at a line feed, so a number is never taken from the following line.
std::string_view skip_spaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// A whole number at the start of `text`, which moves past it.
std::optional<std::uint64_t> take_number(std::string_view& text) {
    text = skip_spaces(text);
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Covers a missing number, a minus sign and a value too large for 64 bits.
    if (error != std::errc{}) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// The number after "KEY:" on a line of its own.
std::optional<std::uint64_t> keyed_number(std::string_view text, std::string_view key) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // The key must begin the line and be followed by a colon, so "voluntary_ctxt_switches"
        // does not match inside "nonvoluntary_ctxt_switches". The length test keeps the colon's
        // position inside the line.
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ':') {
            line.remove_prefix(key.size() + 1);
            return take_number(line);
        }
        at = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ThreadSchedule> parse_schedstat(std::string_view text) {
    // Each call moves `text` forward, so the order matters: "900 300 7" gives 900 run and 300
    // waited, and the rest is ignored.
    auto run = take_number(text);
    if (!run) return std::nullopt;
    auto wait = take_number(text);
    if (!wait) return std::nullopt;
    return ThreadSchedule{*run, *wait};
}

std::optional<ContextSwitches> parse_context_switches(std::string_view status) {
    auto voluntary = keyed_number(status, "voluntary_ctxt_switches");
    auto nonvoluntary = keyed_number(status, "nonvoluntary_ctxt_switches");
    if (!voluntary || !nonvoluntary) return std::nullopt;
    return ContextSwitches{*voluntary, *nonvoluntary};
}

std::optional<std::uint64_t> parse_cpu_pressure_total(std::string_view text) {
    if (text.substr(0, 5) != "some ") return std::nullopt;
    // Cut to the first line, so a total on a later "full" line cannot be picked up instead.
    std::string_view line = text.substr(0, text.find('\n'));
    std::size_t at = line.find(" total=");
    if (at == std::string_view::npos) return std::nullopt;
    // 7 is the length of " total=", which leaves the view at the first digit.
    line.remove_prefix(at + 7);
    return take_number(line);
}

std::optional<Contention> contention_between(const GameCounters& before, const GameCounters& after) {
    // Running totals only fall when threads or processes left the sums, and the unsigned
    // subtractions below would then wrap around.
    if (after.run_ns < before.run_ns || after.wait_ns < before.wait_ns ||
        after.nonvoluntary_switches < before.nonvoluntary_switches)
        return std::nullopt;
    const auto ran = static_cast<double>(after.run_ns - before.run_ns);
    const auto waited = static_cast<double>(after.wait_ns - before.wait_ns);
    if (ran + waited <= 0) return std::nullopt;
    Contention contention;
    // For example, 3 s run and 1 s waited give 0.25.
    contention.waiting_share = waited / (ran + waited);
    // A game that only waited has no CPU time to divide by. Otherwise 30 forced switches over 3 s
    // of running give 10 per second.
    if (ran > 0)
        contention.forced_switches_per_cpu_second =
            static_cast<double>(after.nonvoluntary_switches - before.nonvoluntary_switches) / (ran / 1e9);
    return contention;
}

}  // namespace nerova
