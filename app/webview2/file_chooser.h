#pragma once
// Windows' own file-open dialog for adding a game (IFileOpenDialog), owned
// by the program's window so that it opens over it, modal, at the window's
// scale. Window thread only, with COM initialised as a single-threaded
// apartment (the shell's window thread is one). Windows builds only
// (file_chooser_windows.cpp).

#include <windows.h>

#include <optional>
#include <string>

namespace nerova {

// The chosen file's path, or nothing when the user cancelled or no dialog
// could be shown. Lists .exe files. One at a time: a second ask while one is
// open answers nothing.
std::optional<std::string> choose_game_file(HWND owner);

// The same, owned by the program's window (the tools' owner).
std::optional<std::string> choose_game_file();

}  // namespace nerova
