#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "keeper/daemon/game_watch.h"
#include "monitoring/known_games.h"
#include "monitoring/metrics_reader.h"

namespace nerova {

ProcessWaitable CloseProcessWaitable::empty() { return -1; }
bool CloseProcessWaitable::valid(ProcessWaitable waitable) { return waitable >= 0; }
void CloseProcessWaitable::close(ProcessWaitable waitable) { ::close(static_cast<int>(waitable)); }

// A process that already ended (a zombie still listed) reads as gone.
UniqueProcessWaitable open_living_process(std::uint32_t pid) {
    UniqueProcessWaitable fd(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (!fd.valid()) return fd;
    pollfd entry{static_cast<int>(fd.get()), POLLIN, 0};
    if (::poll(&entry, 1, 0) != 0) fd.reset();
    return fd;
}

std::vector<std::uint32_t> running_game_processes(const std::string& exe) {
    const auto reader = make_system_metrics_reader();
    return game_process_ids(reader->processes(), exe);
}

}  // namespace nerova
