#pragma once
// Whether the WebView2 runtime can be used by the current user.

#include <string_view>

namespace nerova {

// The runtime's installer records its version as "pv"; "0.0.0.0" is left
// behind by an uninstall.
bool is_installed_runtime_version(std::string_view version);

// Windows builds only (webview2_runtime_windows.cpp).
bool webview2_runtime_available();

}  // namespace nerova
