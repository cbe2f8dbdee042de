#pragma once
// Brotli (RFC 7932) decompression of one whole stream.

#include <optional>
#include <span>
#include <string>

namespace nerova {

// Nothing when the stream is corrupt or truncated.
std::optional<std::string> brotli_decompress(std::span<const unsigned char> compressed);

}  // namespace nerova
