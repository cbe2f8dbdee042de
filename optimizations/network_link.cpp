/*
 * Picks one active network interface out of a class folder and describes it by name and speed. The
 * folder's entries are filtered by their operstate file, the survivors are sorted, and only the
 * winner's speed file is read and turned into text. An unreadable folder and one without an active
 * interface end in the same failure, while an unreadable speed still gives a result.
 */
#include "optimizations/network_link.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace nerova {
namespace {

std::string first_line(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string link_speed_text(std::string_view speed_file) {
    while (!speed_file.empty() && (speed_file.back() == '\n' || speed_file.back() == ' ')) speed_file.remove_suffix(1);
    long long megabits = 0;
    const char* end = speed_file.data() + speed_file.size();
    // The number must fill the whole text, so "1000x" is refused by the stop position, and "-1"
    // parses but fails the test for a positive value. 1000 then reads "1 Gbit/s", while 2500 is no
    // multiple of 1000 and stays "2500 Mbit/s".
    const auto [stop, error] = std::from_chars(speed_file.data(), end, megabits);
    if (speed_file.empty() || error != std::errc{} || stop != end || megabits <= 0) return "débit inconnu";
    if (megabits % 1000 == 0) return std::to_string(megabits / 1000) + " Gbit/s";
    return std::to_string(megabits) + " Mbit/s";
}

Result<std::string> first_link_up(const std::filesystem::path& net_class) {
    std::vector<std::filesystem::path> up;
    std::error_code error;
    // The error_code forms end the loop on a failure instead of throwing; interfaces gathered
    // until then are still used.
    for (std::filesystem::directory_iterator it(net_class, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path entry = it->path();
        if (entry.filename() == "lo") continue;
        // A missing or unreadable operstate gives an empty line, so that entry is skipped.
        if (first_line(entry / "operstate") == "up") up.push_back(entry);
    }
    if (up.empty()) return failure(std::string("Aucune carte réseau active détectée."));
    // A device's interface before a bridge's or a tunnel's.
    std::ranges::sort(up, [](const std::filesystem::path& a, const std::filesystem::path& b) {
        std::error_code ignored;
        const bool a_device = std::filesystem::exists(a / "device", ignored);
        const bool b_device = std::filesystem::exists(b / "device", ignored);
        if (a_device != b_device) return a_device;
        return a.filename() < b.filename();
    });
    const std::filesystem::path& chosen = up.front();
    return chosen.filename().string() + " - " + link_speed_text(read_all(chosen / "speed"));
}

}  // namespace nerova
