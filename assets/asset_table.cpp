/*
 * Scans the table for an exact path and decompresses the file anew on each call. The first match
 * decides, even if its bytes do not decode.
 */
#include "assets/asset_table.h"

#include "assets/brotli_decode.h"

namespace nerova {

std::optional<std::string> find_asset(const AssetTable& table, std::string_view key) {
    for (const EmbeddedFile& file : table.files) {
        if (file.path == key) return brotli_decompress({file.data, file.size}, file.original_size);
    }
    return std::nullopt;
}

}  // namespace nerova
