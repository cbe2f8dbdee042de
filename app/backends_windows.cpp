#include "app/backends.h"
#include "base/shell_tool_starter.h"

namespace nerova {

// Windows' own means are the Windows programs; its picker is a PowerShell
// dialog of its own, not the window's. Tools open through the shell, so one
// asking for elevation shows the consent prompt.
Backends native_backends(const BackendParts& parts) {
    return windows_backends(parts, [](const std::string& program, const std::vector<std::string>& args) {
        return shell_open_tool(program, args);
    });
}

}  // namespace nerova
