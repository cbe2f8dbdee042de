#pragma once
// The PowerShell script that raises a game's priority class.

#include <cstdint>
#include <string>
#include <string_view>

namespace nerova {

// "game.exe.exe" -> "game", ".EXE" in any case too, as PowerShell reports
// process names without it.
std::string_view strip_exe_suffix(std::string_view process_name);

// Doubles the apostrophe and the four typographic single quotes that
// PowerShell also closes a single-quoted string with.
std::string escape_single_quoted(std::string_view text);

// False when nothing would be left to match by name once ".exe" goes: an
// empty name, or one made only of PowerShell wildcard characters.
bool changes_a_priority(std::string_view process_name);

// The script's exit code when no process of the game runs: nothing to change.
inline constexpr std::uint32_t kPriorityNoGameExit = 2;

// Sets the priority class of the first process (in Get-Process order) whose
// name is one of the game's: `process_name` and every other executable the
// game table lists for the same game, each stripped of ".exe", compared
// whole and without regard to case. Exits 0 once the class reads back as
// set, kPriorityNoGameExit with no such process, another code when refused.
std::string build_priority_script(std::string_view process_name, std::string_view priority_class);

}  // namespace nerova
