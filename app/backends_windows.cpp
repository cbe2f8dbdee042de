#include <memory>

#include "app/backends.h"
#include "base/shell_tool_starter.h"

namespace nerova {

// Windows' own means are the Windows programs; its picker is the window's
// own file dialog, run on the window thread. Tools open through the shell, so
// one asking for elevation shows the consent prompt.
Backends native_backends(const BackendParts& parts) {
    Backends backends = windows_backends(parts, [](const std::string& program, const std::vector<std::string>& args) {
        return shell_open_tool(program, args);
    });
    if (parts.choose_file) backends.picker = std::make_unique<ChooserPicker>(parts.choose_file);
    return backends;
}

// The keeper is a Linux program for now: the boost stays in this process.
std::unique_ptr<BoostControl> keeper_boost(BackendChoice, const BackendParts&) { return nullptr; }

bool keeper_holds_boost(const BackendParts&) { return false; }

std::filesystem::path keeper_beside(const std::filesystem::path&) { return {}; }

}  // namespace nerova
