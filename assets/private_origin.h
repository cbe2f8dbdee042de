#pragma once
// The private origin the web view loads the interface from. Its scheme is
// answered inside the web view by the program; nothing listens on a port.

namespace nerova {

inline constexpr const char* kPrivateScheme = "frameforge";
inline constexpr const char* kPrivateOrigin = "frameforge://app";

// The Vite development server a development build may load instead.
inline constexpr const char* kDevelopmentServerUrl = "http://127.0.0.1:1421/";

}  // namespace nerova
