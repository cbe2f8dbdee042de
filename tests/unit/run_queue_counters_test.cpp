/*
 * Checks the parsers for the scheduler texts Linux exposes and the arithmetic that turns two
 * counter readings into contention figures. Parsers answer nullopt when the expected figures are
 * absent or malformed, and contention_between does so when an interval cannot be judged.
 */
#include "sessions/run_queue_counters.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

TEST(RunQueueTexts, ReadWhatLinuxWrites) {
    EXPECT_EQ(parse_schedstat("1234567 890123 45\n"), (ThreadSchedule{1234567, 890123}));
    EXPECT_EQ(parse_schedstat(""), std::nullopt);
    EXPECT_EQ(parse_schedstat("12 x 3"), std::nullopt);

    const char* status =
        "Name:\tcs2\nState:\tS (sleeping)\nThreads:\t64\n"
        "voluntary_ctxt_switches:\t1500\nnonvoluntary_ctxt_switches:\t27\n";
    EXPECT_EQ(parse_context_switches(status), (ContextSwitches{1500, 27}));
    // "nonvoluntary_…" must not be taken for "voluntary_…".
    EXPECT_EQ(parse_context_switches("nonvoluntary_ctxt_switches:\t27\n"), std::nullopt);

    // Only the total of the "some" line counts, so a text with just a "full" line gives nothing.
    EXPECT_EQ(parse_cpu_pressure_total("some avg10=1.50 avg60=0.80 avg300=0.20 total=987654\n"
                                       "full avg10=0.00 avg60=0.00 avg300=0.00 total=0\n"),
              987654U);
    EXPECT_EQ(parse_cpu_pressure_total("full avg10=0.00 avg60=0.00 avg300=0.00 total=5\n"), std::nullopt);
}

// A waiting_share of nullopt means that no contention result is expected at all; the switch rate
// is then not compared.
struct ContentionCase {
    const char* label;
    GameCounters before;
    GameCounters after;
    std::optional<double> waiting_share;
    double switches_per_cpu_second;
};

class ContentionBetween : public ::testing::TestWithParam<ContentionCase> {};
TEST_P(ContentionBetween, SharesOfTheInterval) {
    const auto& c = GetParam();
    auto contention = contention_between(c.before, c.after);
    ASSERT_EQ(contention.has_value(), c.waiting_share.has_value());
    if (!contention) return;
    EXPECT_DOUBLE_EQ(contention->waiting_share, *c.waiting_share);
    EXPECT_DOUBLE_EQ(contention->forced_switches_per_cpu_second, c.switches_per_cpu_second);
}

// In the first row the share is 1 s waited / (3 s run + 1 s waited) = 0.25, and the rate is (100 -
// 40) / 3 s = 20. With waiting but no run time the rate is 0 instead of a division by zero. No
// activity, or a run time that goes backwards (9000 to 8000), gives no result.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentionBetween,
    ::testing::Values(
        // 3 s on a processor, 1 s waiting for one, 60 forced switches.
        ContentionCase{"quarter_waiting", {1'000'000'000, 0, 40}, {4'000'000'000, 1'000'000'000, 100}, 0.25, 20.0},
        ContentionCase{"never_waited", {0, 0, 0}, {2'000'000'000, 0, 0}, 0.0, 0.0},
        ContentionCase{"only_waited", {0, 0, 0}, {0, 500, 3}, 1.0, 0.0},
        ContentionCase{"idle_between", {5, 5, 5}, {5, 5, 5}, std::nullopt, 0.0},
        ContentionCase{"a_thread_ended", {9'000, 100, 0}, {8'000, 200, 0}, std::nullopt, 0.0}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

}  // namespace
}  // namespace nerova
