// Program entry on Linux: reads this system's folders and command line, then
// runs the start-up both systems share. Exit 0 on close (and after a
// restart), 101 when the window or web view cannot be made.

#include <cstdlib>
#include <string>

#include "app/program.h"
#include "app/storage_folders.h"
#include "build_settings.h"

namespace {

bool automation_requested() {
    const char* value = std::getenv("NEROVA_AUTOMATION");
    return nerova::build::kAllowAutomation && value && std::string(value) == "1";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace nerova;
    // A release build never lets another program inspect or drive its page.
    if (build::kRelease) unsetenv("WEBKIT_INSPECTOR_SERVER");

    ProgramStart start;
    start.command_line.assign(argv, argv + argc);
    start.folders = storage_folders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    start.allow_automation = automation_requested();
    return run_program(start);
}
