#pragma once
// Windows' file-open dialog for adding a game executable to the library.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/hidden_command_runner.h"
#include "base/result.h"
#include "bridge/json_encoding.h"

namespace nerova {

struct PickedGame {
    std::string name;
    std::string exe;
    std::string path;
};

// The PowerShell dialog script, one argument after "-Command".
extern const std::string_view kGamePickerScript;

// The last component of a Windows path (either separator), or nothing when
// the path ends in ".." or is only a root or drive.
std::optional<std::string_view> windows_file_name(std::string_view path);

// `name` and `exe` derived from the chosen path.
PickedGame picked_game_from_path(std::string path);

// JSON object with keys name, exe, path in that order.
Json picked_game_json(const PickedGame& game);

// The desktop's own chooser: the chosen path, nothing when cancelled, or why
// no chooser could be shown.
using ChooseFile = std::function<Result<std::optional<std::string>>()>;

// The picker through `choose`; the picked name and path follow the same rules.
Result<std::optional<PickedGame>> pick_game_with(const ChooseFile& choose);

// The chosen game, or nothing when the dialog was cancelled.
Result<std::optional<PickedGame>> pick_game_exe(HiddenCommandRunner& runner);

}  // namespace nerova
