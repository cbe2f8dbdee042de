/*
 * Turns the text of Linux system files into numbers and names without opening a file itself. The
 * parsers of multi-line texts cut them with lines_of and work on views into the caller's buffer,
 * copying only what they return, so the buffer need not outlive the call. Lines that are malformed
 * or unknown are skipped rather than reported, which leaves defaults or a shorter list. No state
 * is kept between calls.
 */
#include "monitoring/proc_parse.h"

#include <charconv>

namespace nerova {
namespace {

// The views point into `text`. A final newline adds no empty last line: "a\nb\n" gives "a" and
// "b", but an empty line in the middle is kept.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view trim_ascii(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::vector<std::uint64_t> numbers_after(std::string_view text) {
    std::vector<std::uint64_t> values;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        while (at < end && *at == ' ') ++at;
        std::uint64_t value = 0;
        auto [next, error] = std::from_chars(at, end, value);
        // Anything but a number ends the list and keeps what was read, so " 16384 kB" gives just
        // 16384. A number too large for 64 bits ends it too.
        if (error != std::errc()) break;
        values.push_back(value);
        at = next;
    }
    return values;
}

// The digit tells "cpu0" from the aggregate "cpu " line, which would otherwise count as one more
// processor.
bool starts_with_cpu_index(std::string_view line) {
    return line.size() > 3 && line.substr(0, 3) == "cpu" && line[3] >= '0' && line[3] <= '9';
}

}  // namespace

std::vector<CpuTimes> parse_proc_stat(std::string_view text) {
    std::vector<CpuTimes> cpus;
    for (std::string_view line : lines_of(text)) {
        if (!starts_with_cpu_index(line)) continue;
        auto space = line.find(' ');
        if (space == std::string_view::npos) continue;
        auto fields = numbers_after(line.substr(space));
        // user nice system idle iowait irq softirq steal (guest is inside user)
        if (fields.size() < 4) continue;
        // Short lines get 0 for the fields they lack, so the indexes up to 7 below are valid.
        fields.resize(8, 0);
        CpuTimes times;
        // With fields 100 0 50 800 50 0 0 0, idle is 850, busy 150 and total 1000.
        const std::uint64_t idle = fields[3] + fields[4];
        times.busy = fields[0] + fields[1] + fields[2] + fields[5] + fields[6] + fields[7];
        times.total = times.busy + idle;
        cpus.push_back(times);
    }
    return cpus;
}

std::vector<std::string> parse_cpu_models(std::string_view cpuinfo) {
    std::vector<std::string> models;
    bool in_entry = false;
    for (std::string_view line : lines_of(cpuinfo)) {
        auto colon = line.find(':');
        std::string_view key = trim_ascii(line.substr(0, colon));
        if (key == "processor") {
            // The entry is added before its model is known, so a processor without a "model name"
            // line keeps an empty string and later models stay at the right index.
            models.emplace_back();
            in_entry = true;
        } else if (key == "model name" && in_entry && colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            // Only the one space after the colon goes; further spaces belong to the name.
            if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            models.back() = std::string(value);
        }
    }
    return models;
}

MemoryFigures parse_meminfo(std::string_view text) {
    MemoryFigures figures;
    for (std::string_view line : lines_of(text)) {
        auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view key = line.substr(0, colon);
        auto values = numbers_after(line.substr(colon + 1));
        if (values.empty()) continue;
        // "MemTotal: 16384 kB" gives 16777216 bytes.
        if (key == "MemTotal") figures.total_bytes = values[0] * 1024;
        if (key == "MemAvailable") figures.available_bytes = values[0] * 1024;
    }
    return figures;
}

std::uint64_t parse_uptime_seconds(std::string_view text) {
    std::uint64_t seconds = 0;
    // Reading stops at the decimal point, so "350.47 234.90" gives 350; on failure seconds keeps
    // its 0.
    std::from_chars(text.data(), text.data() + text.size(), seconds);
    return seconds;
}

std::optional<std::string> parse_pretty_name(std::string_view os_release) {
    for (std::string_view line : lines_of(os_release)) {
        constexpr std::string_view kKey = "PRETTY_NAME=";
        if (line.substr(0, kKey.size()) != kKey) continue;
        std::string_view value = trim_ascii(line.substr(kKey.size()));
        // The length check keeps a lone quote from being taken as both the opening and the closing
        // one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        if (value.empty()) return std::nullopt;
        return std::string(value);
    }
    return std::nullopt;
}

std::string process_name(std::string_view cmdline, std::string_view comm) {
    // The arguments in cmdline are separated by NUL bytes; without one the whole text is argv[0].
    std::string_view argv0 = cmdline.substr(0, cmdline.find('\0'));
    auto slash = argv0.find_last_of("/\\");
    if (slash != std::string_view::npos) argv0.remove_prefix(slash + 1);
    if (!argv0.empty()) return std::string(argv0);
    while (!comm.empty() && comm.back() == '\n') comm.remove_suffix(1);
    return std::string(comm);
}

}  // namespace nerova
