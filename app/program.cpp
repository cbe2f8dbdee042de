#include "app/program.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/app_identity.h"
#include "app/command_registry.h"
#include "app/shell.h"
#include "app/stderr_line.h"
#include "app/window_icon.h"
#include "assets/embedded_assets.h"
#include "assets/private_origin.h"
#include "base/hidden_command_runner.h"
#include "base/utf8_path.h"
#include "boost/power_plan.h"
#include "build_settings.h"
#include "integration/own_executable.h"
#include "integration/relaunch.h"

#ifndef NEROVA_UI_DEV_SERVER
#define NEROVA_UI_DEV_SERVER 0
#endif

namespace nerova {
namespace {

// The journal is rewritten with its newest entries once it holds more.
constexpr std::size_t kJournalTrimLimit = 1000;
constexpr std::size_t kJournalTrimKeep = 300;

// The data and cache folders.
std::filesystem::path prepare_folders(const StorageFolders& folders) {
    std::error_code ignored;
    for (const std::string& folder : {folders.data, folders.cache}) {
        std::filesystem::create_directories(path_from_utf8(folder), ignored);
    }
    return path_from_utf8(folders.data);
}

void report(const std::string& what, const std::string& reason) {
    write_stderr_line(std::string(product::kShortName) + ": " + what + ": " + reason);
}

// What the last run left is given back. A keeper that runs gave back the
// boost's part at its own start and appends to the journal; otherwise one
// is started to give back a boost a killed keeper left held.
void recover(Backends& backends, const BackendParts& parts) {
    if (!keeper_runs(parts)) {
        // Appends wait for the rewrite's lock: none is lost.
        if (const Result<void> trimmed = backends.journal->trim(kJournalTrimLimit, kJournalTrimKeep); !trimmed.ok()) {
            report("the journal of changes could not be made smaller", trimmed.error());
        }
        std::error_code ignored;
        const bool legacy_plan =
            std::filesystem::exists(parts.journal_file.parent_path() / kLegacyPlanFileName, ignored);
        if (legacy_plan || boost_left_held(backends.journal->entries())) {
            if (const Result<void> recovered = backends.boost->recover(); !recovered.ok()) {
                report("the boost left by the last run could not be given back", recovered.error());
            }
        }
    }
    // A change a killed run began and never finished is in an unknown
    // state: the value before goes back. Finished ones were the user's wish.
    if (const Result<std::size_t> recovered = backends.undo->recover_interrupted(); !recovered.ok()) {
        report("a change left unfinished by the last run could not be undone", recovered.error());
    }
}

// The recovery runs beside the window, so a settings program or a bus that
// hangs never keeps it from opening; the page reads the outcome in the
// journal. Counted as a call: closing the window never waits for it.
void recover_beside_window(Backends& backends, const BackendParts& parts,
                           const std::shared_ptr<std::atomic<int>>& calls) {
    ++*calls;
    std::thread([&backends, &parts, calls] {
        recover(backends, parts);
        --*calls;
    }).detach();
}

ShellSettings window_settings(const ProgramStart& start) {
    ShellSettings settings;
    settings.title = product::kName;
    settings.inner_width = identity::kInnerWidth;
    settings.inner_height = identity::kInnerHeight;
    settings.min_inner_width = identity::kMinInnerWidth;
    settings.min_inner_height = identity::kMinInnerHeight;
    settings.icon_png = window_icon_png();
    settings.assets = &embedded_asset_table();
    settings.data_directory = start.folders.data;
    settings.cache_directory = start.folders.cache;
    if (NEROVA_UI_DEV_SERVER && !build::kRelease) settings.development_url = kDevelopmentServerUrl;
    settings.allow_automation = start.allow_automation;
    settings.developer_tools = !build::kRelease;
    settings.report_to_stderr = start.report_to_stderr;
    if (settings.report_to_stderr && !build::kRelease) settings.page_script = start.page_script;
    return settings;
}

// The window and the restart asked from it, shared with the calls' threads.
struct RunningWindow {
    std::atomic<bool> restart_requested = false;
    std::atomic<Shell*> shell = nullptr;
    // Calls under way: counted so that closing never waits for one.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
};

Result<std::unique_ptr<Shell>> open_window(const ProgramStart& start, const CommandTable& table,
                                           const RunningWindow& window) {
    return create_shell(window_settings(start), [&table, calls = window.calls](const BridgeCall& call) {
        ++*calls;
        BridgeAnswer answer = dispatch(table, call);
        --*calls;
        return answer;
    });
}

void run_window(Shell& shell, RunningWindow& window) {
    window.shell = &shell;
    shell.run();
    window.shell = nullptr;
}

// After the window closed: the restart asked for, if any.
void leave(const ProgramStart& start, const RunningWindow& window, std::unique_ptr<Shell> shell) {
    if (*window.calls > 0) {
        // A call still runs (a script or a picker that does not end, the
        // restart itself, or the start-up recovery): the window, the table
        // and the backends it uses would have to wait for it. The process
        // ends here instead; the system takes back what it held (a profile
        // hold ends with its connection).
        if (window.restart_requested) start_own_executable(start.command_line);
        std::fflush(nullptr);
        std::_Exit(0);
    }
    shell.reset();
    // A new instance that cannot start is not reported; this one still ends well.
    if (window.restart_requested) start_own_executable(start.command_line);
}

}  // namespace

int run_program(const ProgramStart& start) {
    RunningWindow window;
    // Called on a call thread: the loop ends, then the new instance starts
    // once the window is released.
    auto restart = [&window] {
        window.restart_requested = true;
        let_next_instance_take_foreground();
        if (Shell* shell = window.shell.load()) shell->quit();
    };
    // Called on a call thread; the chooser runs on the window thread.
    auto choose_file = [&window, &start]() -> Result<std::optional<std::string>> {
        std::optional<std::string> chosen;
        Shell* shell = window.shell.load();
        if (!start.file_chooser || shell == nullptr ||
            !shell->run_on_window_thread([&chosen, &start] { chosen = start.file_chooser(); })) {
            return failure(std::string("La fenêtre est fermée : aucun fichier choisi."));
        }
        return chosen;
    };

    const std::filesystem::path data_folder = prepare_folders(start.folders);
    const Result<std::string, StartFailure> own = own_executable_path();
    const BackendParts parts{.runner = system_runner(),
                             .journal_file = data_folder / kChangeJournalFileName,
                             .choose_file = choose_file,
                             .keeper = own.ok() ? keeper_beside(path_from_utf8(own.value())) : std::filesystem::path()};
    Backends backends = pick_backends(start.backends, parts);
    (void)backends.journal->session_start();
    recover_beside_window(backends, parts, window.calls);
    const CommandTable table = build_command_table(system_runner(), backends, restart);

    auto opened = open_window(start, table, window);
    if (!opened.ok()) {
        write_stderr_line(std::string(product::kShortName) + " error: " + opened.error());
        // The recovery may still use the backends: they are not torn down under it.
        std::fflush(nullptr);
        if (*window.calls > 0) std::_Exit(identity::kFatalExitStatus);
        return identity::kFatalExitStatus;
    }
    std::unique_ptr<Shell> shell = std::move(opened).value();
    run_window(*shell, window);
    (void)backends.journal->session_end();
    leave(start, window, std::move(shell));
    return 0;
}

}  // namespace nerova
