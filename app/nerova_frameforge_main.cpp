// Program entry: builds the application description, opens the window on the
// start page and runs the event loop. Exit 0 on close (and after a restart),
// 101 when the window or web view cannot be made.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_identity.h"
#include "app/command_registry.h"
#include "app/inspector_lockdown.h"
#include "app/power_plan_recovery.h"
#include "app/shell.h"
#include "app/storage_folders.h"
#include "app/window_icon.h"
#include "assets/embedded_assets.h"
#include "assets/private_origin.h"
#include "base/hidden_command_runner.h"
#include "bridge/bridge.h"
#include "build_settings.h"
#include "integration/relaunch.h"

#ifndef NEROVA_UI_DEV_SERVER
#define NEROVA_UI_DEV_SERVER 0
#endif

namespace {

int fail(const std::string& description) {
    std::fprintf(stderr, "%s error: %s\n", nerova::product::kShortName, description.c_str());
    return nerova::identity::kFatalExitStatus;
}

bool automation_requested() {
    const char* value = std::getenv("NEROVA_AUTOMATION");
    return nerova::build::kAllowAutomation && value && std::string(value) == "1";
}

// Development builds print the page's reports (start-up benchmark); the
// benchmark may add a script of its own to the page.
bool report_requested() {
    const char* value = std::getenv("NEROVA_REPORT_BOOT");
    return !nerova::build::kRelease && value && std::string(value) == "1";
}

std::string bench_page_script() {
    const char* path = std::getenv("NEROVA_BENCH_SCRIPT");
    if (nerova::build::kRelease || !path) return {};
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace nerova;
    if (build::kRelease) disable_remote_inspector();

    const std::vector<std::string> command_line(argv, argv + argc);

    std::atomic<bool> restart_requested = false;
    std::atomic<Shell*> running_shell = nullptr;
    // Called on a call thread: the loop ends, then main starts the new
    // instance once the window is released.
    auto restart = [&restart_requested, &running_shell] {
        restart_requested = true;
        if (Shell* shell = running_shell.load()) shell->quit();
    };
    const CommandTable table = build_command_table(system_runner(), restart);

    const StorageFolders folders =
        storage_folders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    std::error_code ignored;
    std::filesystem::create_directories(folders.data, ignored);
    std::filesystem::create_directories(folders.cache, ignored);
    if (const Result<void> recovered = recover_power_plan(system_runner(), saved_power_scheme(), folders.data);
        !recovered.ok()) {
        std::fprintf(stderr, "%s: the power plan left by the last run could not be restored: %s\n", product::kShortName,
                     recovered.error().c_str());
    }

    ShellSettings settings;
    settings.title = product::kName;
    settings.inner_width = identity::kInnerWidth;
    settings.inner_height = identity::kInnerHeight;
    settings.min_inner_width = identity::kMinInnerWidth;
    settings.min_inner_height = identity::kMinInnerHeight;
    settings.icon_png = window_icon_png();
    settings.assets = &embedded_asset_table();
    settings.data_directory = folders.data;
    settings.cache_directory = folders.cache;
    if (NEROVA_UI_DEV_SERVER && !build::kRelease) settings.development_url = kDevelopmentServerUrl;
    settings.allow_automation = automation_requested();
    settings.report_to_stderr = report_requested();
    if (settings.report_to_stderr) settings.page_script = bench_page_script();

    auto created = create_shell(settings, [&table](const BridgeCall& call) { return dispatch(table, call); });
    if (!created.ok()) return fail(created.error());
    std::unique_ptr<Shell> shell = std::move(created).value();

    running_shell = shell.get();
    shell->run();
    running_shell = nullptr;
    shell.reset();

    // A new instance that cannot start is not reported; this one still ends well.
    if (restart_requested) start_own_executable(command_line);
    return 0;
}
