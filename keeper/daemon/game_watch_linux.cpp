#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "keeper/daemon/game_watch.h"
#include "keeper/daemon/process_scan.h"
#include "monitoring/known_games.h"

namespace nerova {

ProcessWaitable CloseProcessWaitable::empty() { return -1; }
bool CloseProcessWaitable::valid(ProcessWaitable waitable) { return waitable >= 0; }
void CloseProcessWaitable::close(ProcessWaitable waitable) { ::close(static_cast<int>(waitable)); }

// A process that already ended (a zombie still listed) reads as gone. Its
// owner is looked at after the pidfd holds it and before the pidfd is found
// still running: the pid cannot have gone to another process in between.
UniqueProcessWaitable open_living_process(std::uint32_t pid) {
    UniqueProcessWaitable fd(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (!fd.valid()) return fd;
    pollfd entry{static_cast<int>(fd.get()), POLLIN, 0};
    if (!process_is_own(pid) || ::poll(&entry, 1, 0) != 0) fd.reset();
    return fd;
}

std::vector<std::uint32_t> running_game_processes(const std::string& exe) {
    return game_process_ids(ProcessScan().own_processes(), exe);
}

}  // namespace nerova
