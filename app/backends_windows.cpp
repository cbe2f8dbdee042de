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

}  // namespace nerova
