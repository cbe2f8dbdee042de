// The reference the start-up, memory and idle figures are compared with: the
// same shell (private scheme, Brotli-served files, bridge) showing a one-line
// page that calls the bridge once, and none of the interface. Linked with the
// interface's built page stripped of its script (static_page.mjs), it is the
// second reference: the first screen without the program. With
// NEROVA_BENCH_PAGE_DIR it serves that folder's page instead (page_folder.h).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "app/app_identity.h"
#include "app/gtk/web_memory.h"
#include "app/shell.h"
#include "assets/embedded_assets.h"
#include "base/hidden_command_runner.h"
#include "bench/page_folder.h"
#include "bridge/bridge.h"
#include "monitoring/monitoring_commands.h"

int main() {
    using namespace nerova;
    // Configured as the program's own window is.
    configure_page_script_engine();
    CommandTable table;
    register_monitoring_commands(table, system_runner());

    const char* home = std::getenv("HOME");
    const std::filesystem::path base = std::filesystem::path(home ? home : "/tmp") / ".nerova-bare-page";
    ShellSettings settings;
    settings.title = "bare page";
    settings.inner_width = identity::kInnerWidth;
    settings.inner_height = identity::kInnerHeight;
    settings.assets = &embedded_asset_table();
    std::optional<PageFolder> folder;
    AssetTable folder_table;
    if (const char* dir = std::getenv("NEROVA_BENCH_PAGE_DIR")) {
        Result<PageFolder> loaded = PageFolder::load(dir);
        if (!loaded.ok()) {
            std::fprintf(stderr, "bare page: %s\n", loaded.error().c_str());
            return 1;
        }
        folder.emplace(std::move(loaded).value());
        folder_table = folder->table();
        settings.assets = &folder_table;
    }
    settings.data_directory = (base / "data").string();
    settings.cache_directory = (base / "cache").string();
    settings.report_to_stderr = true;
    if (const char* path = std::getenv("NEROVA_BENCH_SCRIPT")) {
        std::ifstream file(path);
        settings.page_script.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    auto created = create_shell(settings, [&table](const BridgeCall& call) { return dispatch(table, call); });
    if (!created.ok()) {
        std::fprintf(stderr, "bare page: %s\n", created.error().c_str());
        return 1;
    }
    created.value()->run();
    return 0;
}
