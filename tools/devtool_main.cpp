// Development tool: exercises the host without a window.

#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/command_registry.h"
#include "base/hidden_command_runner.h"
#include "base/utf8_path.h"
#include "bridge/page_bridge.h"
#include "integration/own_executable.h"
#include "tools/devtool_call.h"
#include "tools/devtool_get.h"
#include "tools/devtool_session.h"
#ifdef NEROVA_DEVTOOL_HAS_ASSETS
#include "assets/embedded_assets.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: nerova_devtool call [--windows-backends] COMMAND [JSON]\n"
    "                                               send one call through the host's dispatcher (the Windows\n"
    "                                               implementations instead of this system's with the flag)\n"
    "       nerova_devtool commands [--windows-backends]\n"
    "                                               list the registered commands with their arguments\n"
    "       nerova_devtool get PATH [--out FILE]    request PATH from the embedded interface files\n"
    "       nerova_devtool session [--windows-backends]\n"
    "                                               answer calls read one per line on stdin, one line each\n"
    "       nerova_devtool bridge-script [--webview2 ORIGIN] KEY\n"
    "                                               print the page bridge script the window (or the WebView2\n"
    "                                               window, for pages of ORIGIN) injects\n";

// The keeper of this build: beside the tool, or beside the program in a
// build tree (tools/ and app/ side by side).
std::filesystem::path built_keeper() {
    const auto own = nerova::own_executable_path();
    // An empty path also means that no keeper was found, so the caller sees both cases alike.
    if (!own.ok()) return {};
    const std::filesystem::path folder = nerova::path_from_utf8(own.value()).parent_path();
    // The "x" fills the place of a program's file name, since only its folder matters here. For a
    // tool in build/tools the candidates are looked for beside build/tools/x, then build/app/x,
    // and the first that exists wins.
    for (const std::filesystem::path& candidate :
         {nerova::keeper_beside(folder / "x"), nerova::keeper_beside(folder.parent_path() / "app" / "x")}) {
        // The overload with an error code doesn't throw: a folder that can't be read counts as
        // having no keeper.
        std::error_code ignored;
        if (!candidate.empty() && std::filesystem::exists(candidate, ignored)) return candidate;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string sub_command = words.front();
    // From here on `words` holds only what follows the sub-command, which is what call and get
    // expect.
    words.erase(words.begin());

    // Without the flag, this system's own implementations, as the window has them.
    auto choice = nerova::BackendChoice::Native;
    // The flag counts only straight after the sub-command, and is removed so that the checks below
    // never see it. In `call X --windows-backends` it stays in place as the JSON argument, fails
    // to parse and ends with 2.
    if (!words.empty() && words.front() == "--windows-backends") {
        choice = nerova::BackendChoice::Windows;
        words.erase(words.begin());
    }
    // No data folder: the journal is kept for the length of the run only.
    // The boost is the keeper's, as in the window.
    nerova::Backends backends = nerova::pick_backends(
        choice, {.runner = nerova::system_runner(),
                 .journal_file = {},
                 .choose_file = []() -> nerova::Result<std::optional<std::string>> {
                     // Commands that ask for a file get this failure as their answer, as there is
                     // no window to show a picker.
                     return nerova::failure(std::string("Aucune fenêtre pour choisir un fichier."));
                 },
                 .keeper = built_keeper()});
    // Built on demand: get and bridge-script go on without a table. The lambda holds `backends` by
    // reference, so that object has to stay in place while the table is in use.
    const auto make_table = [&backends] {
        return nerova::build_command_table(nerova::system_runner(), backends, [] {
            std::cerr << "nerova_devtool: restart requested, nothing to restart here\n";
        });
    };
    // No check on the number of words here, unlike the sub-commands below: call prints its own
    // usage line.
    if (sub_command == "call") {
        auto table = make_table();
        return nerova::devtool::call(table, words, std::cout, std::cerr);
    }
    // Extra words make the test fail, so `commands x` matches nothing further down and ends at the
    // usage text with 2.
    if (sub_command == "commands" && words.empty()) {
        const auto table = make_table();
        for (const std::string& name : table.names()) {
            std::cout << name;
            // The result of find is used unchecked because the name comes from the same table's
            // own list.
            for (const nerova::ArgSpec& arg : table.find(name)->args) {
                // An optional argument is marked "?": "autoRestore?:boolean".
                std::cout << ' ' << arg.key << (arg.need == nerova::ArgNeed::Optional ? "?:" : ":")
                          << nerova::arg_type_name(arg.type);
            }
            std::cout << '\n';
        }
        return 0;
    }
    if (sub_command == "session" && words.empty()) {
        // Stays null in a build without the embedded files; the session then refuses each "get"
        // line but still runs commands.
        const nerova::AssetTable* assets = nullptr;
#ifdef NEROVA_DEVTOOL_HAS_ASSETS
        assets = &nerova::embedded_asset_table();
#endif
        auto table = make_table();
        nerova::devtool::run_session(table, assets, std::cin, std::cout);
        // Refused lines and failed calls show only in the output: a session that reaches the end
        // of its input returns 0.
        return 0;
    }
    // The Chromium test host injects the very script the window does.
    if (sub_command == "bridge-script" && words.size() == 1) {
        // No newline is added, so the output is the script and nothing else.
        std::cout << nerova::page_bridge_script(words.front());
        return 0;
    }
    // The words are the flag, ORIGIN and KEY, in that order. The span views words[1] alone, as a
    // list of one origin without a copy, and is valid because `words` outlives the call.
    if (sub_command == "bridge-script" && words.size() == 3 && words.front() == "--webview2") {
        std::cout << nerova::webview2_bridge_script(words[2], std::span<const std::string>(&words[1], 1));
        return 0;
    }
#ifdef NEROVA_DEVTOOL_HAS_ASSETS
    if (sub_command == "get") return nerova::devtool::get(nerova::embedded_asset_table(), words, std::cout, std::cerr);
#endif
    // Reached by an unknown sub-command, a wrong number of words, or `get` in a build without the
    // embedded files.
    std::cerr << kUsage;
    return 2;
}
