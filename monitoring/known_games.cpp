/*
 * Matches process names against a table of game executables and against Wine's own helper names,
 * ignoring ASCII case. find_running_game answers with the first process whose full name equals a
 * table row, while game_process_ids collects every process of one chosen game. The latter first
 * gathers that game's names with game_exe_names, then tests each process with process_runs_exe,
 * which also accepts names cut to 15 bytes. Nothing here keeps state between calls.
 */
#include "monitoring/known_games.h"

#include <algorithm>
#include <array>

#include "base/unicode_text.h"
#include "known_games_table.h"

namespace nerova {
namespace {

// Bytes outside A-Z pass through untouched, so UTF-8 sequences compare byte for byte.
constexpr char fold_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// What comm keeps of a longer name (TASK_COMM_LEN less its terminator).
constexpr std::size_t kCommBytes = 15;

constexpr std::array<std::string_view, 22> kWineOwnProcesses{
    "wine",         "wine64",       "wine-preloader",  "wine64-preloader", "wineserver",          "winedbg",
    "winedbg.exe",  "services.exe", "winedevice.exe",  "explorer.exe",     "plugplay.exe",        "svchost.exe",
    "rpcss.exe",    "start.exe",    "conhost.exe",     "wineboot.exe",     "winemenubuilder.exe", "tabtip.exe",
    "rundll32.exe", "cmd.exe",      "winewrapper.exe", "mscorsvw.exe"};

// An empty name is a prefix of everything, so both callers first require a length of exactly
// kCommBytes.
bool same_prefix(std::string_view name, std::string_view whole) {
    return name.size() <= whole.size() && same_exe_name(name, whole.substr(0, name.size()));
}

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

bool is_wine_own_process(std::string_view process_name) {
    // The name "winemenubuilder.exe" shows up in comm as "winemenubuilder", exactly 15 bytes, and
    // still matches.
    return std::any_of(kWineOwnProcesses.begin(), kWineOwnProcesses.end(), [process_name](std::string_view wine) {
        // A comm of 15 bytes may be the cut of a longer helper's name.
        return same_exe_name(process_name, wine) ||
               (process_name.size() == kCommBytes && same_prefix(process_name, wine));
    });
}

bool process_runs_exe(std::string_view process_name, std::string_view exe) {
    // Wine's names are refused before the comparison with exe, so a game whose exe is also called
    // start.exe never matches here.
    if (process_name.empty() || is_wine_own_process(process_name)) return false;
    if (same_exe_name(process_name, exe)) return true;
    // Only a longer exe can have been cut: LongGameName-Win64.exe is matched by LongGameName-Wi,
    // but by no shorter piece.
    return process_name.size() == kCommBytes && exe.size() > kCommBytes && same_prefix(process_name, exe);
}

std::vector<std::string_view> game_exe_names(std::string_view exe) {
    // This entry views the caller's characters, so the storage behind exe must outlive the
    // returned list.
    std::vector<std::string_view> names{exe};
    const auto row = std::find_if(kKnownGameTable.begin(), kKnownGameTable.end(),
                                  [exe](const KnownGame& game) { return same_exe_name(exe, game.exe); });
    if (row == kKnownGameTable.end()) return names;
    for (const KnownGame& game : kKnownGameTable) {
        // The name exe is already first in the list; skipping its row keeps it from appearing
        // twice.
        if (game.name == row->name && !same_exe_name(exe, game.exe)) names.push_back(game.exe);
    }
    return names;
}

std::vector<std::uint32_t> game_process_ids(const std::vector<ProcessInfo>& processes, std::string_view exe) {
    const std::vector<std::string_view> names = game_exe_names(exe);
    std::vector<std::uint32_t> pids;
    for (const ProcessInfo& process : processes) {
        const std::string name = lossy_text(process.exe_name);
        // A process matching several names still adds its pid once.
        if (std::any_of(names.begin(), names.end(),
                        [&name](std::string_view candidate) { return process_runs_exe(name, candidate); }))
            pids.push_back(process.pid);
    }
    return pids;
}

}  // namespace nerova
