#pragma once
// Every command of the host, each registered beside the code it runs.

#include <functional>

#include "base/hidden_command_runner.h"
#include "bridge/command_table.h"
#include "integration/game_picker.h"

namespace nerova {

// Native: this system's own means for the boost, the actions, start at
// login, links and the picker. Windows: the Windows programs, started
// through the runner on any system (how their fakes check them here).
enum class Backends { Native, Windows };

struct DesktopHooks {
    // Ends the process and starts the executable again.
    std::function<void()> restart;
    // The window's file chooser (the native picker).
    ChooseFile choose_file;
};

CommandTable build_command_table(HiddenCommandRunner& runner, DesktopHooks hooks, Backends backends = Backends::Native);

}  // namespace nerova
