#pragma once
// Reads the version the WebView2 runtime's installer records, on any system.

#include <string_view>

namespace nerova {

// The runtime's installer records its version as "pv"; "0.0.0.0" is left
// behind by an uninstall.
bool is_installed_runtime_version(std::string_view version);

}  // namespace nerova
