#pragma once
// Choosing a game executable to add to the library: the contract each system
// implements (powershell_picker.h, chooser_picker.h), and how a chosen path
// reads as a game.

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "bridge/json_encoding.h"

namespace nerova {

struct PickedGame {
    std::string name;
    std::string exe;
    std::string path;
};

// The last component of a Windows path (either separator), or nothing when
// the path ends in ".." or is only a root or drive.
std::optional<std::string_view> windows_file_name(std::string_view path);

// `name` and `exe` derived from the chosen path.
PickedGame picked_game_from_path(std::string path);

// JSON object with keys name, exe, path in that order.
Json picked_game_json(const PickedGame& game);

class GamePicker {
public:
    virtual ~GamePicker() = default;

    // The chosen game, or nothing when the dialog was cancelled.
    virtual Result<std::optional<PickedGame>> pick() = 0;
};

}  // namespace nerova
