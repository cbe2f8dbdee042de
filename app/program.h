#pragma once
// The start-up both entry points share once each has read its own system:
// the command table, the window description, the shell, and the restart
// through the one relaunch of both systems.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/backends.h"
#include "app/storage_folders.h"

namespace nerova {

struct ProgramStart {
    // This instance's command line, program name first: a restart hands it on.
    std::vector<std::string> command_line;
    StorageFolders folders;
    bool allow_automation = false;
    BackendChoice backends = BackendChoice::Native;
    // The desktop's file chooser, run on the window thread: the chosen path,
    // or nothing when cancelled. Empty where the picker is a program of its own.
    std::function<std::optional<std::string>()> file_chooser;
    // The page's reports go to stderr; in development builds a benchmark
    // may add a script of its own to the page.
    bool report_to_stderr = false;
    std::string page_script;
};

// Runs the program until its window closes: 0, or 101 with the reason on
// the standard error stream when the window or web view cannot be made.
int run_program(const ProgramStart& start);

}  // namespace nerova
