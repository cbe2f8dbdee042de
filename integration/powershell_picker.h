#pragma once
// Windows' file-open dialog for adding a game, shown by a PowerShell script
// the runner starts.

#include <string_view>

#include "base/hidden_command_runner.h"
#include "integration/game_picker.h"

namespace nerova {

// The PowerShell dialog script, one argument after "-Command".
extern const std::string_view kGamePickerScript;

class PowerShellPicker final : public GamePicker {
public:
    explicit PowerShellPicker(HiddenCommandRunner& runner) : runner_(runner) {}
    Result<std::optional<PickedGame>> pick() override;

private:
    HiddenCommandRunner& runner_;
};

}  // namespace nerova
