#pragma once
// The games recognised by executable name (generated from the interface's
// game table), and the scan of the process list against it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/json_encoding.h"
#include "monitoring/metrics_reader.h"

namespace nerova {

struct KnownGame {
    std::string_view name;
    std::string_view exe;
};

struct RunningGame {
    std::string name;
    std::string exe;
    std::uint32_t pid = 0;
    bool operator==(const RunningGame&) const = default;
};

// Keys "name", "exe", "pid", in that order.
Json to_json(const RunningGame& game);

// Every executable of the interface's game table: each game's main one in
// table order, then the other ones. No executable name occurs twice.
std::span<const KnownGame> known_games();

// Same length in bytes and equal after folding ASCII A-Z only.
bool same_exe_name(std::string_view process_name, std::string_view table_name);

// The first process, in list order, whose name matches a row; rows tried in table order.
std::optional<RunningGame> find_running_game(const std::vector<ProcessInfo>& processes);
std::optional<RunningGame> find_running_game(const MetricsReader& reader);

// The names a game's processes may carry: `exe` itself and every other name
// of the same game in the table (other builds, native Linux builds).
std::vector<std::string_view> game_exe_names(std::string_view exe);

// Wine's own processes (its server, loader, services, desktop, debugger…),
// which run beside every game under Wine or Proton and are never one.
bool is_wine_own_process(std::string_view process_name);

// Whether a process of that name runs `exe`: the same name, or the kernel's
// 15-byte cut of it when the name came from comm. Wine's own processes never do.
bool process_runs_exe(std::string_view process_name, std::string_view exe);

// Every process, in list order, named like the game (the scan's rule).
std::vector<std::uint32_t> game_process_ids(const std::vector<ProcessInfo>& processes, std::string_view exe);

}  // namespace nerova
