#include <windows.h>

#include <tlhelp32.h>

#include "base/unique_handle.h"
#include "base/windows_text.h"
#include "keeper/daemon/game_watch.h"
#include "monitoring/known_games.h"
#include "monitoring/metrics_reader.h"

namespace nerova {

ProcessWaitable CloseProcessWaitable::empty() { return 0; }
bool CloseProcessWaitable::valid(ProcessWaitable waitable) {
    return CloseHandleOf::valid(reinterpret_cast<HANDLE>(waitable));
}
void CloseProcessWaitable::close(ProcessWaitable waitable) { CloseHandle(reinterpret_cast<HANDLE>(waitable)); }

// Waiting on it needs SYNCHRONIZE only; the limited query right is what a
// process of the same user never refuses. One already ended reads as gone.
UniqueProcessWaitable open_living_process(std::uint32_t pid) {
    UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process.valid() || WaitForSingleObject(process.get(), 0) != WAIT_TIMEOUT) return {};
    return UniqueProcessWaitable(reinterpret_cast<ProcessWaitable>(process.release()));
}

std::vector<std::uint32_t> running_game_processes(const std::string& exe) {
    std::vector<ProcessInfo> processes;
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return {};
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        processes.push_back({to_utf8(entry.szExeFile), static_cast<std::uint32_t>(entry.th32ProcessID)});
    return game_process_ids(processes, exe);
}

}  // namespace nerova
