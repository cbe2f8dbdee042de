// Prints the page bridge script for the script's own tests in Node:
//   print_bridge_script webkit KEY
//   print_bridge_script webview2 KEY ORIGIN...

#include <cstdio>
#include <string>
#include <vector>

#include "bridge/page_bridge.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: print_bridge_script webkit|webview2 KEY [ORIGIN...]\n", stderr);
        return 2;
    }
    const std::string transport = argv[1];
    const std::vector<std::string> origins(argv + 3, argv + argc);
    const std::string script = transport == "webview2" ? nerova::webview2_bridge_script(argv[2], origins)
                                                       : nerova::page_bridge_script(argv[2]);
    std::fwrite(script.data(), 1, script.size(), stdout);
    return 0;
}
