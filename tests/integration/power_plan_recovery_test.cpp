/*
 * Tests the start-up step that gives back a power plan left in a file by a run that ended early.
 * The file is the only state carried from one attempt to the next: a failed restore keeps it and a
 * successful one deletes it.
 */
#include "app/power_plan_recovery.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "fake_windows.h"

namespace nerova {
namespace {

using testing_support::FakeWindowsTest;
using testing_support::RecordedCall;

class PowerPlanRecoveryTest : public FakeWindowsTest {};

TEST_F(PowerPlanRecoveryTest, APlanLeftByACrashIsRestoredAtStart) {
    const auto data = temp_dir() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / kPowerPlanFileName) << "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c\n";

    // Each attempt gets a fresh SavedPowerScheme, as a new program start would, so the plan can
    // only come from the file.
    SavedPowerScheme failing_start;
    answer("powercfg", 1);
    EXPECT_FALSE(recover_power_plan(system_runner(), failing_start, data).ok());
    EXPECT_TRUE(std::filesystem::exists(data / kPowerPlanFileName)) << "kept for the next try";

    SavedPowerScheme start;
    answer("powercfg", 0);
    EXPECT_TRUE(recover_power_plan(system_runner(), start, data).ok());
    EXPECT_EQ(calls().back(), (RecordedCall{"powercfg", {"/setactive", "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c"}}));
    EXPECT_FALSE(std::filesystem::exists(data / kPowerPlanFileName));
}

// The data folder does not even exist here, which counts as success without starting powercfg.
TEST_F(PowerPlanRecoveryTest, NothingLeftStartsNothing) {
    SavedPowerScheme start;
    EXPECT_TRUE(recover_power_plan(system_runner(), start, temp_dir() / "data").ok());
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace nerova
