#pragma once
// The private origin the web view loads the interface from. Its requests are
// answered inside the web view by the program; nothing listens on a port.

#include <string_view>

namespace nerova {

// WebKitGTK: a custom scheme registered as secure and CORS-enabled.
inline constexpr const char* kPrivateScheme = "frameforge";
inline constexpr const char* kPrivateOrigin = "frameforge://app";

// WebView2: a reserved name under .localhost (a secure context that never
// reaches the network), answered through its resource-request filter.
inline constexpr const char* kWebView2Origin = "http://frameforge.localhost";

// The Vite development server a development build may load instead.
inline constexpr const char* kDevelopmentServerUrl = "http://127.0.0.1:1421/";

// Whether `address` is `origin` itself or a path below it; a longer host
// name that merely starts the same way is not.
bool within_origin(std::string_view address, std::string_view origin);

}  // namespace nerova
