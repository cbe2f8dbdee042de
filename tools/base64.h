#pragma once
// Standard base64 (RFC 4648, with padding), for binary bodies inside JSON.

#include <string>
#include <string_view>

namespace nerova::devtool {

std::string base64_encode(std::string_view bytes);

}  // namespace nerova::devtool
