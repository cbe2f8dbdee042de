#pragma once
// How the probes' output becomes snapshot values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/hidden_command_runner.h"

namespace nerova {

using CaptureResult = Result<CapturedOutput, StartFailure>;

inline constexpr const char* kGpuFallbackName = "GPU";

// The trimmed output, or "GPU" when the query could not start or printed
// nothing. The exit code is not looked at.
std::string gpu_name_from(const CaptureResult& query);

// An optional "+" and ASCII digits only, no overflow of 32 bits.
std::optional<std::uint32_t> parse_unsigned32(std::string_view text);

// A value only for exit code 0 and a trimmed output that is a number.
std::optional<std::uint32_t> latency_from(const CaptureResult& query);

}  // namespace nerova
