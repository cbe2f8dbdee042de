#pragma once
// The game's processes, waited for without polling: each held open by a
// waitable owner (a pidfd on Linux, a process handle on Windows) that the
// keeper's wait wakes on when the process ends.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/unique_resource.h"

namespace nerova {

// The processes named like a game (the game scan's name rule).
using FindGame = std::function<std::vector<std::uint32_t>(const std::string& exe)>;

// One watched process as the system's wait takes it: a pidfd, or a HANDLE
// (game_watch_linux.cpp, game_watch_windows.cpp).
using ProcessWaitable = std::intptr_t;
struct CloseProcessWaitable {
    static ProcessWaitable empty();
    static bool valid(ProcessWaitable waitable);
    static void close(ProcessWaitable waitable);
};
using UniqueProcessWaitable = UniqueResource<ProcessWaitable, CloseProcessWaitable>;

// The process `pid` while it still runs; empty when it ended or cannot be
// waited for.
UniqueProcessWaitable open_living_process(std::uint32_t pid);

class GameWatch {
public:
    explicit GameWatch(FindGame find, std::function<UniqueProcessWaitable(std::uint32_t)> open = open_living_process)
        : find_(std::move(find)), open_(std::move(open)) {}

    // Watches the game's processes running now (at most
    // kMostRegisteredProcesses); false when none runs.
    bool watch(const std::string& exe);
    // The same, from the processes an apply just found: no second look-up.
    bool watch(const std::string& exe, const std::vector<std::uint32_t>& found);
    void clear();
    // A watched process ended: the game's processes are looked for again,
    // so one started later joins the wait. False when none is left.
    bool rescan();

    bool watching() const { return !watched_.empty(); }
    std::vector<ProcessWaitable> waitables() const;

private:
    void open_all(const std::vector<std::uint32_t>& pids);

    FindGame find_;
    std::function<UniqueProcessWaitable(std::uint32_t)> open_;
    std::string exe_;
    std::vector<UniqueProcessWaitable> watched_;
};

// Every process, by the game scan's rule, on this system's process list.
std::vector<std::uint32_t> running_game_processes(const std::string& exe);

}  // namespace nerova
