/*
 * Turns the verbose listing of lspci into display adapters and picks one of them by name and
 * memory. parse_lspci_adapters walks the text line by line: an unindented line starts a device,
 * and the indented lines below it belong to that device. The largest memory region found there
 * becomes the adapter's memory_bytes, which preferred_adapter_name then uses for ranking.
 */
#include "monitoring/lspci_output.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace nerova {
namespace {

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
    // cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool is_display_class(std::string_view device_class) {
    return device_class == "VGA compatible controller" || device_class == "3D controller" ||
           device_class == "Display controller";
}

// "Memory at c0000000 (64-bit, prefetchable) [size=256M]" -> bytes
std::uint64_t region_size(std::string_view line) {
    auto at = line.find("[size=");
    if (at == std::string_view::npos) return 0;
    std::string_view rest = line.substr(at + 6);
    std::uint64_t value = 0;
    // For "256M]" the parse stops at M with value 256, and the shift by 20 gives 268435456 bytes;
    // without digits value stays 0.
    auto [next, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || next == rest.data() + rest.size()) return value;
    switch (*next) {
        case 'K': return value << 10;
        case 'M': return value << 20;
        case 'G': return value << 30;
        case 'T': return value << 40;
        default: return value;
    }
}

std::string_view strip_suffixes(std::string_view description) {
    for (std::string_view suffix : {" (prog-if ", " (rev "}) {
        // Cutting at either suffix drops everything after it, so both orders of the two leave the
        // bare name.
        auto at = description.find(suffix);
        if (at != std::string_view::npos) description = description.substr(0, at);
    }
    return description;
}

bool looks_dedicated(const std::string& name) {
    const std::string lower = lower_ascii(name);
    static constexpr std::array<std::string_view, 7> kPatterns{"nvidia",    "geforce",    "rtx",      "gtx",
                                                               "radeon rx", "radeon pro", "intel arc"};
    return std::any_of(kPatterns.begin(), kPatterns.end(),
                       [&](std::string_view pattern) { return lower.find(pattern) != std::string::npos; });
}

}  // namespace

std::vector<DisplayAdapter> parse_lspci_adapters(std::string_view text) {
    std::vector<DisplayAdapter> adapters;
    bool in_adapter = false;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty() || (line.front() != ' ' && line.front() != '\t')) {
            in_adapter = false;
            // "00:02.0 VGA compatible controller: Intel Corporation ..."
            auto space = line.find(' ');
            // Starting at the space puts the colon after it, so the class length computed below
            // cannot wrap around.
            auto colon = line.find(": ", space == std::string_view::npos ? 0 : space);
            if (space == std::string_view::npos || colon == std::string_view::npos) continue;
            if (!is_display_class(line.substr(space + 1, colon - space - 1))) continue;
            adapters.push_back({std::string(strip_suffixes(line.substr(colon + 2))), 0});
            in_adapter = true;
        } else if (in_adapter && line.find("Memory at ") != std::string_view::npos) {
            // A device may list several regions; a small one must not replace a large one seen
            // earlier.
            adapters.back().memory_bytes = std::max(adapters.back().memory_bytes, region_size(line));
        }
    }
    return adapters;
}

std::string preferred_adapter_name(const std::vector<DisplayAdapter>& adapters) {
    const DisplayAdapter* best = nullptr;
    // The second pass runs only when no name looked dedicated, so best is still null when it
    // begins.
    for (bool dedicated_only : {true, false}) {
        for (const DisplayAdapter& adapter : adapters) {
            if (dedicated_only && !looks_dedicated(adapter.name)) continue;
            // Strictly more memory wins, so the earlier of equals stays.
            if (best == nullptr || adapter.memory_bytes > best->memory_bytes) best = &adapter;
        }
        if (best != nullptr) return best->name;
    }
    return {};
}

}  // namespace nerova
