#include "monitoring/known_games.h"

#include <algorithm>

#include "base/unicode_text.h"
#include "known_games_table.h"

namespace nerova {
namespace {

constexpr char fold_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

Json to_json(const RunningGame& game) {
    Json json = Json::object();
    json["name"] = game.name;
    json["exe"] = game.exe;
    json["pid"] = game.pid;
    return json;
}

std::span<const KnownGame> known_games() { return kKnownGameTable; }

bool same_exe_name(std::string_view process_name, std::string_view table_name) {
    if (process_name.size() != table_name.size()) return false;
    for (std::size_t i = 0; i < process_name.size(); ++i) {
        if (fold_ascii(process_name[i]) != fold_ascii(table_name[i])) return false;
    }
    return true;
}

std::optional<RunningGame> find_running_game(const std::vector<ProcessInfo>& processes) {
    for (const ProcessInfo& process : processes) {
        const std::string name = lossy_text(process.exe_name);
        for (const KnownGame& game : kKnownGameTable) {
            if (same_exe_name(name, game.exe)) {
                return RunningGame{std::string(game.name), std::string(game.exe), process.pid};
            }
        }
    }
    return std::nullopt;
}

std::optional<RunningGame> find_running_game(const MetricsReader& reader) {
    return find_running_game(reader.processes());
}

std::vector<std::string_view> game_exe_names(std::string_view exe) {
    std::vector<std::string_view> names{exe};
    const auto row = std::find_if(kKnownGameTable.begin(), kKnownGameTable.end(),
                                  [exe](const KnownGame& game) { return same_exe_name(exe, game.exe); });
    if (row == kKnownGameTable.end()) return names;
    for (const KnownGame& game : kKnownGameTable) {
        if (game.name == row->name && !same_exe_name(exe, game.exe)) names.push_back(game.exe);
    }
    return names;
}

std::vector<std::uint32_t> game_process_ids(const std::vector<ProcessInfo>& processes, std::string_view exe) {
    const std::vector<std::string_view> names = game_exe_names(exe);
    std::vector<std::uint32_t> pids;
    for (const ProcessInfo& process : processes) {
        const std::string name = lossy_text(process.exe_name);
        if (std::any_of(names.begin(), names.end(),
                        [&name](std::string_view candidate) { return same_exe_name(name, candidate); }))
            pids.push_back(process.pid);
    }
    return pids;
}

}  // namespace nerova
