#pragma once
// How full the user's recycle bin is, as the system itself counts it: the
// emptying is judged by the bin, whatever the script that emptied it says.

#include <cstdint>
#include <functional>
#include <optional>

namespace nerova {

// Items in the recycle bins of every drive; nothing when the system cannot
// tell (and on systems without one).
std::optional<std::uint64_t> recycle_bin_items();

using RecycleBinCount = std::function<std::optional<std::uint64_t>()>;

}  // namespace nerova
