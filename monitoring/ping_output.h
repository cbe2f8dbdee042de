#pragma once
// The round trip that `ping -c 1` prints.

#include <cstdint>
#include <optional>
#include <string_view>

namespace nerova {

// Whole milliseconds of the "time=" figure of ping's reply line.
std::optional<std::uint32_t> ping_round_trip_ms(std::string_view ping_output);

}  // namespace nerova
