#pragma once
// The bridge's own English failure texts.

#include <string>
#include <string_view>

#include "bridge/command_table.h"

namespace nerova {

std::string command_not_found_text(std::string_view command);
std::string missing_key_text(std::string_view command, std::string_view key);
std::string bytes_payload_text(std::string_view command, std::string_view key);
// `received` is the JSON value that came in place of the expected type.
std::string wrong_type_text(std::string_view command, std::string_view key, const Json& received, ArgType expected);

// How a received JSON value is named in a type mismatch ("unit value", "integer `5`" ...).
std::string describe_received(const Json& received);

}  // namespace nerova
