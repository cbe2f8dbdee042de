#pragma once
// From a request address to the path that was asked for and the table key.

#include <string>
#include <string_view>

namespace nerova {

// The path of an address: scheme and host dropped, cut at the first "?" or
// "#". An address that is already a path keeps its path.
std::string address_path(std::string_view address);

// One trailing "/" removed, percent escapes decoded as lossy UTF-8, a
// leading "/" dropped; an empty or "/" path becomes "index.html".
std::string normalized_asset_path(std::string_view path);

// "/" + the segments of `normalized` (split at "/" and "\"), empty and "."
// segments dropped, ".." kept as a plain name.
std::string asset_lookup_key(std::string_view normalized);

}  // namespace nerova
