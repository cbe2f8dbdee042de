#pragma once
// The system's processes as the keeper's watch reads them: the user's own
// only (another user's game never triggers or holds a boost), each name read
// once per process (process_scan_linux.cpp: /proc; process_scan_windows.cpp:
// one Toolhelp snapshot).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "monitoring/metrics_reader.h"

namespace nerova {

class ProcessScan {
public:
    // The user's own living processes, in the system's order. A process
    // seen by an earlier pass keeps the name read then; a new one costs one
    // look at its owner and, if ours, at its name.
    std::vector<ProcessInfo> own_processes();

    struct Known {
        std::string name;  // empty for another user's process: never read
        bool own = false;
        // Read a second time at its next sight: a process renames itself
        // or changes user just after it starts (Wine writes the Windows
        // path over argv[0]; su and setpriv drop to another user).
        bool settled = false;
    };

private:
    std::unordered_map<std::uint32_t, Known> known_;
};

// Whether the process `pid` belongs to this user, looked at now.
bool process_is_own(std::uint32_t pid);

}  // namespace nerova
