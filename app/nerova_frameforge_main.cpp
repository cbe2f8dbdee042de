// Program entry on Linux: reads this system's folders and command line, then
// runs the start-up both systems share. Exit 0 on close (and after a
// restart), 101 when the window or web view cannot be made.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/gtk/file_chooser.h"
#include "app/gtk/inspector_lockdown.h"
#include "app/gtk/web_memory.h"
#include "app/program.h"
#include "app/storage_folders.h"
#include "build_settings.h"

namespace {

bool automation_requested() {
    const char* value = std::getenv("NEROVA_AUTOMATION");
    return nerova::build::kAllowAutomation && value && std::string(value) == "1";
}

// The page's reports on stderr: the start-up benchmark, and the package
// test, which waits for the installed program's page to boot. Only a
// development build lets the benchmark add a script of its own.
bool report_requested() {
    const char* value = std::getenv("NEROVA_REPORT_BOOT");
    return value && std::string(value) == "1";
}

std::string bench_page_script() {
    const char* path = std::getenv("NEROVA_BENCH_SCRIPT");
    if (nerova::build::kRelease || !path) return {};
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Tests drive the Windows implementations in the real window against fake
// Windows programs; a release build always uses this system's own.
nerova::BackendChoice requested_backends() {
    const char* value = std::getenv("NEROVA_WINDOWS_BACKENDS");
    const bool windows = nerova::build::kAllowAutomation && value && std::string(value) == "1";
    return windows ? nerova::BackendChoice::Windows : nerova::BackendChoice::Native;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace nerova;
    if (build::kRelease) disable_remote_inspector();
    configure_page_script_engine();

    ProgramStart start;
    start.command_line.assign(argv, argv + argc);
    const Result<StorageFolders> folders =
        storage_folders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    if (!folders.ok()) {
        std::fprintf(stderr, "%s\n", folders.error().c_str());
        return 1;
    }
    start.folders = folders.value();
    start.allow_automation = automation_requested();
    start.report_to_stderr = report_requested();
    if (start.report_to_stderr) start.page_script = bench_page_script();
    start.backends = requested_backends();
    start.file_chooser = choose_game_file;
    return run_program(start);
}
