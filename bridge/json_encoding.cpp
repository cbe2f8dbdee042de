#include "bridge/json_encoding.h"

namespace nerova {

std::string encode_json(const Json& value) {
    // nlohmann writes non-finite numbers as null, escapes only what JSON
    // requires (lower-case \u00xx) and keeps key order with ordered_json.
    // Invalid UTF-8 inside a string becomes U+FFFD instead of throwing.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace nerova
