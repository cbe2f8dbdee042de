#pragma once
// Tools the user opens on Windows, started the way Explorer starts a program
// clicked (ShellExecuteExW, verb "open", owned by the main window), so a tool
// whose manifest asks for elevation shows the consent prompt instead of
// failing with ERROR_ELEVATION_REQUIRED. Windows builds only.

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "base/hidden_command_runner.h"

namespace nerova {

// ShellExecuteExW, or a fake standing in for it.
using ShellExecuteFunction = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);

// The window a tool's consent prompt belongs to; null while there is none.
void set_tool_owner(HWND window);
HWND tool_owner();

// Starts the tool and returns at once; COM is initialised on the calling
// thread for the call, as the shell's handlers expect. A bare program name is
// taken from the system folder.
Result<void, StartFailure> shell_open_tool(const std::string& program, const std::vector<std::string>& args,
                                           ShellExecuteFunction execute = &ShellExecuteExW);

}  // namespace nerova
