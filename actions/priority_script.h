#pragma once
// The PowerShell script that raises a game's priority class.

#include <string>
#include <string_view>

namespace nerova {

// "game.exe.exe" -> "game"; only the lower-case suffix goes, as PowerShell
// reports process names without it.
std::string_view strip_exe_suffix(std::string_view process_name);

// Doubles the apostrophe and the four typographic single quotes that
// PowerShell also closes a single-quoted string with.
std::string escape_single_quoted(std::string_view text);

// Sets the priority class of the first process (in Get-Process order) whose
// name begins with `process_name` stripped of ".exe".
std::string build_priority_script(std::string_view process_name, std::string_view priority_class);

}  // namespace nerova
