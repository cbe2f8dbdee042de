#pragma once
// Rules every platform's probes share.

#include <string>

namespace nerova {

inline constexpr const char* kGpuFallbackName = "GPU";

// `printed` as lossy UTF-8 trimmed of Unicode white space, or "GPU" when
// nothing is left.
std::string adapter_name_or_fallback(const std::string& printed);

}  // namespace nerova
