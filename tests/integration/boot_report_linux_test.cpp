#include <gtest/gtest.h>

#include "app/boot_report.h"

namespace nerova {
namespace {

// This process read from the system: started a moment ago, not in the future
// nor before the test run.
TEST(BootReportLinux, ThisProcessStartedInThePast) {
    const auto elapsed = milliseconds_since_process_start();
    ASSERT_TRUE(elapsed.has_value());
    EXPECT_LT(*elapsed, 3600ULL * 1000);
}

}  // namespace
}  // namespace nerova
