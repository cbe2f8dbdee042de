#pragma once
// Reads a posted message without parsing it: how deeply it nests, how many
// members its objects hold, and its call key, page and id, so that a message
// without the key is dropped and a call that cannot be read whole (too big,
// too deep, too many members, or not valid JSON) can still be answered.
// Each is one loop over the bytes, never recursive.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nerova {

// True when arrays and objects nest deeper than `limit` anywhere outside
// strings (the message's own object is level 1).
bool nests_deeper_than(std::string_view text, std::size_t limit);

// True when the objects hold more than `limit` members in all, at any depth
// (a parser that looks keys up one by one pays for each member it meets).
bool has_more_members_than(std::string_view text, std::size_t limit);

struct MessageHeader {
    std::optional<std::string> key;
    std::optional<std::string> page;
    std::optional<std::uint64_t> id;
    // Without all three: whether the text is one object followed to its
    // closing brace (its values skipped by counting brackets, not checked).
    bool whole_object = false;
};

// The top-level "key", "page" (strings without escapes) and "id" (an
// unsigned integer) of an object, as far as the text can be followed; it
// stops once all three are found.
MessageHeader scan_message_header(std::string_view text);

}  // namespace nerova
