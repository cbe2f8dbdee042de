#pragma once
// A 32-bit float carried in a JSON document, which only holds 64-bit numbers.

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace nerova {

// The double that prints as the float's own shortest form: 12.3F becomes
// 12.3, not 12.300000190734863. Non-finite values stay non-finite.
inline double float32_for_json(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = 0.0;
    std::from_chars(buffer, written.ptr, widened);
    return widened;
}

}  // namespace nerova
