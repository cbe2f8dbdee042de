// Development tool: exercises the host without a window.

#include <iostream>
#include <string>
#include <vector>

#include "app/command_registry.h"
#include "base/hidden_command_runner.h"
#include "tools/devtool_call.h"
#include "tools/devtool_get.h"
#ifdef NEROVA_DEVTOOL_HAS_ASSETS
#include "assets/embedded_assets.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: nerova_devtool call COMMAND [JSON]      send one call through the host's dispatcher\n"
    "       nerova_devtool get PATH [--out FILE]    request PATH from the embedded interface files\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string sub_command = words.front();
    words.erase(words.begin());

    if (sub_command == "call") {
        auto table = nerova::build_command_table(nerova::system_runner(), [] {
            std::cerr << "nerova_devtool: restart requested, nothing to restart here\n";
        });
        return nerova::devtool::call(table, words, std::cout, std::cerr);
    }
#ifdef NEROVA_DEVTOOL_HAS_ASSETS
    if (sub_command == "get") return nerova::devtool::get(nerova::embedded_asset_table(), words, std::cout, std::cerr);
#endif
    std::cerr << kUsage;
    return 2;
}
