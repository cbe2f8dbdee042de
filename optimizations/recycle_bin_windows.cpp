#include <windows.h>

#include <shellapi.h>

#include "optimizations/recycle_bin.h"

namespace nerova {

std::optional<std::uint64_t> recycle_bin_items() {
    SHQUERYRBINFO info{};
    info.cbSize = sizeof(info);
    // A null root: every drive's bin at once.
    if (FAILED(SHQueryRecycleBinW(nullptr, &info))) return std::nullopt;
    return static_cast<std::uint64_t>(info.i64NumItems);
}

}  // namespace nerova
