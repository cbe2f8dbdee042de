#pragma once
// Where a program named without a folder lives on Windows: in the system
// folder, so a namesake planted beside our exe or in the current folder
// never runs in its place.

#include <string>
#include <string_view>

namespace nerova {

// A bare name ("powercfg", "reg.exe") becomes the full path in
// system_folder, ".exe" added when the name has no extension; PowerShell
// lives in its own folder below it. A name holding a folder, drive or
// separator, or an empty system_folder, is returned as given.
std::string system_program_path(std::string_view program, std::string_view system_folder);

}  // namespace nerova
