#include <memory>

#include "app/backends.h"
#include "base/shell_tool_starter.h"
#include "base/utf8_path.h"
#include "keeper/client/keeper_client.h"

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

// The keeper holds the plan and keeps it in the journal; the Windows
// programs are its only boost here.
std::unique_ptr<BoostControl> keeper_boost(BackendChoice, const BackendParts& parts) {
    std::vector<std::string> arguments;
    if (!parts.journal_file.empty()) {
        arguments.emplace_back("--journal");
        arguments.push_back(utf8_from_path(parts.journal_file));
    }
    return std::make_unique<KeeperClient>(parts.runner, parts.keeper, std::move(arguments));
}

bool keeper_runs(const BackendParts& parts) { return !parts.keeper.empty() && keeper_answers(); }

std::filesystem::path keeper_beside(const std::filesystem::path& own_executable) {
    return own_executable.parent_path() / (std::string(kKeeperProgramName) + ".exe");
}

}  // namespace nerova
