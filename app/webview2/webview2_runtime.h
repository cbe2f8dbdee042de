#pragma once
// Whether the WebView2 runtime can be used by the current user.

namespace nerova {

// Windows builds only (webview2_runtime_windows.cpp).
bool webview2_runtime_available();

}  // namespace nerova
