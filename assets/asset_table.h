#pragma once
// The interface's files as compiled into the program: each one Brotli
// compressed, looked up by its absolute path.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nerova {

struct EmbeddedFile {
    std::string_view path;                // "/assets/index-….js", case-sensitive
    const unsigned char* data = nullptr;  // Brotli stream
    std::size_t size = 0;
    std::size_t original_size = 0;  // decompressed bytes; 0 when unknown
};

struct AssetTable {
    std::span<const EmbeddedFile> files;
};

// The decompressed bytes of the file at `key`, or nothing when the table has
// no such path (or its bytes do not decode).
std::optional<std::string> find_asset(const AssetTable& table, std::string_view key);

}  // namespace nerova
