#include <windows.h>

#include "base/unique_handle.h"
#include "keeper/common/named_pipe.h"
#include "keeper/daemon/game_watch.h"
#include "keeper/daemon/process_scan.h"
#include "monitoring/known_games.h"

namespace nerova {

ProcessWaitable CloseProcessWaitable::empty() { return 0; }
bool CloseProcessWaitable::valid(ProcessWaitable waitable) {
    return CloseHandleOf::valid(reinterpret_cast<HANDLE>(waitable));
}
void CloseProcessWaitable::close(ProcessWaitable waitable) { CloseHandle(reinterpret_cast<HANDLE>(waitable)); }

// Waiting on it needs SYNCHRONIZE only; the limited query right is what a
// process of the same user never refuses, and what its owner is read with.
// One already ended, or another user's, reads as gone.
UniqueProcessWaitable open_living_process(std::uint32_t pid) {
    UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process.valid() || WaitForSingleObject(process.get(), 0) != WAIT_TIMEOUT) return {};
    const Result<std::vector<unsigned char>> theirs = process_user_sid(process.get());
    const Result<std::vector<unsigned char>> ours = current_user_sid();
    if (!theirs.ok() || !ours.ok() || theirs.value() != ours.value()) return {};
    return UniqueProcessWaitable(reinterpret_cast<ProcessWaitable>(process.release()));
}

std::vector<std::uint32_t> running_game_processes(const std::string& exe) {
    return game_process_ids(ProcessScan().own_processes(), exe);
}

}  // namespace nerova
