/*
 * Lists this user's processes from one Toolhelp snapshot per pass, and tells whether a pid runs
 * under the current user's SID. A pass looks each pid up in the map the previous pass left, asks
 * for the owner only when the pid is absent there, and leaves a new map for the next pass.
 */
#include <windows.h>

#include <tlhelp32.h>

#include "base/unique_handle.h"
#include "base/windows_text.h"
#include "keeper/common/named_pipe.h"
#include "keeper/daemon/process_scan.h"

namespace nerova {

// A process that can't be opened, or whose SID can't be read, counts as not ours.
bool process_is_own(std::uint32_t pid) {
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process.valid()) return false;
    const Result<std::vector<unsigned char>> theirs = process_user_sid(process.get());
    const Result<std::vector<unsigned char>> ours = current_user_sid();
    return theirs.ok() && ours.ok() && theirs.value() == ours.value();
}

std::vector<ProcessInfo> ProcessScan::own_processes() {
    std::vector<ProcessInfo> out;
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return out;
    std::unordered_map<std::uint32_t, Known> seen;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless dwSize holds the structure's size.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        const auto pid = static_cast<std::uint32_t>(entry.th32ProcessID);
        Known known;
        // The snapshot names every process; only a new one's owner is asked.
        if (const auto found = known_.find(pid); found != known_.end()) {
            known = std::move(found->second);
        } else {
            known.own = process_is_own(pid);
            known.settled = true;
        }
        if (known.own) {
            known.name = to_utf8(entry.szExeFile);
            out.push_back({known.name, pid});
        }
        seen.emplace(pid, std::move(known));
    }
    // Pids missing from this snapshot drop out here, so the map doesn't grow with ended processes.
    known_ = std::move(seen);
    return out;
}

}  // namespace nerova
