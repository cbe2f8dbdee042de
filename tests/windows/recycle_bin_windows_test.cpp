// The recycle bin's count as the system gives it, which the emptying is
// judged by.
#include <gtest/gtest.h>

#include "optimizations/recycle_bin.h"

namespace nerova {
namespace {

TEST(RecycleBinWindows, TheSystemCountsTheBin) {
    const std::optional<std::uint64_t> items = recycle_bin_items();
    ASSERT_TRUE(items.has_value()) << "without a count the emptying falls back to PowerShell's exit code";
}

}  // namespace
}  // namespace nerova
