#include "app/program.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_identity.h"
#include "app/command_registry.h"
#include "app/shell.h"
#include "app/stderr_line.h"
#include "app/window_icon.h"
#include "assets/embedded_assets.h"
#include "assets/private_origin.h"
#include "base/hidden_command_runner.h"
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

}  // namespace

int run_program(const ProgramStart& start) {
    std::atomic<bool> restart_requested = false;
    std::atomic<Shell*> running_shell = nullptr;
    // Called on a call thread: the loop ends, then the new instance starts
    // once the window is released.
    auto restart = [&restart_requested, &running_shell] {
        restart_requested = true;
        if (Shell* shell = running_shell.load()) shell->quit();
    };
    // Called on a call thread; the chooser runs on the window thread.
    auto choose_file = [&running_shell, &start]() -> Result<std::optional<std::string>> {
        std::optional<std::string> chosen;
        Shell* shell = running_shell.load();
        if (!start.file_chooser || shell == nullptr ||
            !shell->run_on_window_thread([&chosen, &start] { chosen = start.file_chooser(); })) {
            return failure(std::string("La fenêtre est fermée : aucun fichier choisi."));
        }
        return chosen;
    };
    // Names are UTF-8 on both systems; a plain std::string path would be read
    // in the ANSI code page on Windows.
    std::error_code ignored;
    for (const std::string& folder : {start.folders.data, start.folders.cache}) {
        std::filesystem::create_directories(std::u8string(folder.begin(), folder.end()), ignored);
    }
    const std::filesystem::path data_folder(std::u8string(start.folders.data.begin(), start.folders.data.end()));
    const Result<std::string, StartFailure> own = own_executable_path();
    const BackendParts parts{system_runner(), data_folder / kChangeJournalFileName, choose_file,
                             own.ok() ? keeper_beside(std::filesystem::path(own.value())) : std::filesystem::path()};
    Backends backends = pick_backends(start.backends, parts);
    // Before the window: a boost the last run left is undone, unless a
    // keeper holds it (the keeper undid it at its own start).
    const bool keeper_runs = keeper_holds_boost(parts);
    if (!keeper_runs) {
        // Only this process writes now: the journal can be made smaller.
        if (const Result<void> trimmed = backends.journal->trim(kJournalTrimLimit, kJournalTrimKeep); !trimmed.ok()) {
            write_stderr_line(std::string(product::kShortName) +
                              ": the journal of changes could not be made smaller: " + trimmed.error());
        }
        if (const Result<void> recovered = backends.booster->recover(); !recovered.ok()) {
            write_stderr_line(std::string(product::kShortName) +
                              ": the power plan left by the last run could not be restored: " + recovered.error());
        }
    }
    // A change a killed run began and never finished is in an unknown
    // state: the value before goes back. Finished ones were the user's wish.
    if (const Result<std::size_t> recovered = backends.undo->recover_interrupted(); !recovered.ok()) {
        write_stderr_line(std::string(product::kShortName) +
                          ": a change left unfinished by the last run could not be undone: " + recovered.error());
    }
    (void)backends.journal->session_start();
    const CommandTable table = build_command_table(system_runner(), backends, restart);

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

    // Calls under way: counted so that closing never waits for one.
    auto running_calls = std::make_shared<std::atomic<int>>(0);
    auto created = create_shell(settings, [&table, running_calls](const BridgeCall& call) {
        ++*running_calls;
        BridgeAnswer answer = dispatch(table, call);
        --*running_calls;
        return answer;
    });
    if (!created.ok()) {
        write_stderr_line(std::string(product::kShortName) + " error: " + created.error());
        return identity::kFatalExitStatus;
    }
    std::unique_ptr<Shell> shell = std::move(created).value();

    running_shell = shell.get();
    shell->run();
    running_shell = nullptr;
    (void)backends.journal->session_end();
    if (*running_calls > 0) {
        // A call still runs (a script or a picker that does not end, or the
        // restart itself): the window, the table and the backends it uses
        // would have to wait for it. The process ends here instead; the
        // system takes back what it held (a profile hold ends with its
        // connection).
        if (restart_requested) start_own_executable(start.command_line);
        std::fflush(nullptr);
        std::_Exit(0);
    }
    shell.reset();

    // A new instance that cannot start is not reported; this one still ends well.
    if (restart_requested) start_own_executable(start.command_line);
    return 0;
}

}  // namespace nerova
