#pragma once
// Brotli (RFC 7932) decompression of one whole stream.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace nerova {

// Nothing when the stream is corrupt or truncated. `expected_size` (the
// decompressed size when known, else 0) sizes the buffer once; a wrong one
// costs only a regrowth.
std::optional<std::string> brotli_decompress(std::span<const unsigned char> compressed, std::size_t expected_size = 0);

}  // namespace nerova
