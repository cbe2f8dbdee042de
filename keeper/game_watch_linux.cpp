/*
 * Waits for a game's end through pidfds, which turn readable when their process exits. watch()
 * stores the name and hands over to rescan(), which replaces the whole set with the living
 * processes found under that name.
 */
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "actions/dbus_booster.h"
#include "keeper/game_watch.h"
#include "monitoring/known_games.h"
#include "monitoring/metrics_reader.h"

namespace nerova {
namespace {

// A process that already ended (a zombie still listed) reads as gone.
UniqueFd open_living(std::uint32_t pid) {
    UniqueFd fd(static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0)));
    if (!fd.valid()) return fd;
    pollfd entry{fd.get(), POLLIN, 0};
    // The zero timeout makes this a check, not a wait: 0 means still running, while 1 (ended) or
    // -1 (poll failed) drops the descriptor.
    if (::poll(&entry, 1, 0) != 0) fd.reset();
    return fd;
}

}  // namespace

bool GameWatch::watch(const std::string& exe) {
    exe_ = exe;
    return rescan();
}

void GameWatch::clear() {
    exe_.clear();
    fds_.clear();
}

bool GameWatch::rescan() {
    fds_.clear();
    if (exe_.empty()) return false;
    for (const std::uint32_t pid : find_(exe_)) {
        // The cap counts opened descriptors, so processes that already ended take no place.
        if (fds_.size() == kMostRegisteredProcesses) break;
        if (UniqueFd fd = open_living(pid); fd.valid()) fds_.push_back(std::move(fd));
    }
    return !fds_.empty();
}

// The numbers are only lent: rescan() and clear() close them.
std::vector<int> GameWatch::fds() const {
    std::vector<int> out;
    out.reserve(fds_.size());
    for (const UniqueFd& fd : fds_) out.push_back(fd.get());
    return out;
}

std::vector<std::uint32_t> running_game_processes(const std::string& exe) {
    const auto reader = make_system_metrics_reader();
    return game_process_ids(reader->processes(), exe);
}

}  // namespace nerova
