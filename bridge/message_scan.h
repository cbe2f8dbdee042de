#pragma once
// Reads a posted message without parsing it: how deeply it nests, and its
// call key, page and id when the message as a whole cannot be read (too
// big, too deep, or not valid JSON), so that call can still be answered.
// Both are loops over the bytes, never recursive.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nerova {

// True when arrays and objects nest deeper than `limit` anywhere outside
// strings (the message's own object is level 1).
bool nests_deeper_than(std::string_view text, std::size_t limit);

struct MessageHeader {
    std::optional<std::string> key;
    std::optional<std::string> page;
    std::optional<std::uint64_t> id;
};

// The top-level "key", "page" (strings without escapes) and "id" (an
// unsigned integer) of an object, as far as the text can be followed.
MessageHeader scan_message_header(std::string_view text);

}  // namespace nerova
