#include "monitoring/known_games.h"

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

}  // namespace nerova
