#pragma once
// The desktop's own file chooser for adding a game (GTK's native chooser,
// which goes through the desktop portal when there is one). Window thread only.

#include <optional>
#include <string>

namespace nerova {

// The chosen file's path, or nothing when the user cancelled. Lists
// executables and .exe files.
std::optional<std::string> choose_game_file();

}  // namespace nerova
