/*
 * Reads the round trip from ping's text, dropping the fraction: time=12.7 gives 12.
 */
#include "monitoring/ping_output.h"

#include <charconv>
#include <cmath>

namespace nerova {

std::optional<std::uint32_t> ping_round_trip_ms(std::string_view output) {
    auto at = output.find("time=");
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = output.substr(at + 5);
    double millis = 0.0;
    auto [next, error] = std::from_chars(rest.data(), rest.data() + rest.size(), millis);
    // The negated comparison also rejects NaN, and the upper bound keeps the cast to 32 bits
    // defined.
    if (error != std::errc() || !(millis >= 0.0) || millis > 4294967295.0) return std::nullopt;
    return static_cast<std::uint32_t>(std::floor(millis));
}

}  // namespace nerova
