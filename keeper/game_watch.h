#pragma once
// The game's processes, waited for without polling: one pidfd each, which
// the keeper's poll() wakes on when the process ends (game_watch_linux.cpp).
// Linux builds only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/unique_fd.h"

namespace nerova {

// The processes named like a game (the game scan's name rule).
using FindGame = std::function<std::vector<std::uint32_t>(const std::string& exe)>;

class GameWatch {
public:
    explicit GameWatch(FindGame find) : find_(std::move(find)) {}

    // Watches the game's processes running now (at most
    // kMostRegisteredProcesses); false when none runs.
    bool watch(const std::string& exe);
    void clear();
    // A watched process ended: the game's processes are looked for again,
    // so one started later joins the wait. False when none is left.
    bool rescan();

    bool watching() const { return !fds_.empty(); }
    std::vector<int> fds() const;

private:
    FindGame find_;
    std::string exe_;
    std::vector<UniqueFd> fds_;
};

// Every process, by the game scan's rule, on this system's process list.
std::vector<std::uint32_t> running_game_processes(const std::string& exe);

}  // namespace nerova
