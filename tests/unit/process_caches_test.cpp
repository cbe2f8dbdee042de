/*
 * Checks when the latency and graphics name caches run their probe and when they reuse the last
 * answer. Times are passed in as arguments, so waits of seconds or hours are tested without
 * waiting; only the concurrency tests sleep, and briefly. Counting the probe calls matters as much
 * as the values, because a cache that probed too often could still return the right answer.
 */
#include <atomic>
#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "monitoring/gpu_name_cache.h"
#include "monitoring/latency_cache.h"

namespace nerova {
namespace {

constexpr std::uint64_t kStart = 1'700'000'000;

// Counts probes and answers from a script.
struct ScriptedProbe {
    std::vector<std::optional<std::uint32_t>> answers;
    int calls = 0;
    // The returned function refers to this object and counts in it, so the object must outlive it.
    LatencyCache::Probe probe() {
        return [this] {
            const auto at = static_cast<std::size_t>(calls++);
            // Calls past the end of the script repeat the last answer. The list must not be empty,
            // or at() throws.
            return answers.at(at < answers.size() ? at : answers.size() - 1);
        };
    }
};

struct Step {
    std::uint64_t now;
    std::optional<std::uint32_t> expected;
    // Total calls since the start of the case, not calls made by this step.
    int probes_so_far;
};

struct TimingCase {
    const char* label;
    std::vector<std::optional<std::uint32_t>> answers;
    std::vector<Step> steps;
};

// Cases show by label in test output.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.label; }

class LatencyTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(LatencyTiming, ProbesAtMostOnceEvery15Seconds) {
    LatencyCache cache;
    ScriptedProbe probe{GetParam().answers};
    // The steps share one cache, so each depends on the ones before it.
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(step.now);
        EXPECT_EQ(cache.latency(step.now, probe.probe()), step.expected);
        EXPECT_EQ(probe.calls, step.probes_so_far);
    }
}

// The 15 seconds run from the last probe: after one at +15, the call at +29 reuses its answer and
// the call at +30 probes. A clock set back neither probes nor moves that mark, so +15 is still the
// next probe. A new cache acts as if it had last probed at time 0, so 14 gives nothing and 15
// probes.
INSTANTIATE_TEST_SUITE_P(
    Cases, LatencyTiming,
    ::testing::Values(
        TimingCase{"first_probes_then_reuses",
                   {12, 30},
                   {{kStart, 12U, 1}, {kStart + 5, 12U, 1}, {kStart + 14, 12U, 1}, {kStart + 15, 30U, 2}}},
        TimingCase{"fifteen_counted_from_the_last_probe",
                   {1, 2, 3},
                   {{kStart, 1U, 1}, {kStart + 15, 2U, 2}, {kStart + 29, 2U, 2}, {kStart + 30, 3U, 3}}},
        TimingCase{"no_answer_is_stored_and_reused",
                   {std::nullopt, 8},
                   {{kStart, std::nullopt, 1}, {kStart + 10, std::nullopt, 1}, {kStart + 15, 8U, 2}}},
        TimingCase{"clock_set_back",
                   {5, 6},
                   {{kStart, 5U, 1}, {kStart - 3600, 5U, 1}, {kStart + 14, 5U, 1}, {kStart + 15, 6U, 2}}},
        TimingCase{"clock_before_1970_never_probes",
                   {5},
                   {{0, std::nullopt, 0}, {0, std::nullopt, 0}, {14, std::nullopt, 0}, {15, 5U, 1}}}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

// The exception does not reach the caller, who gets nullopt. From then on the cache answers
// nullopt without probing, even 100 seconds later when a new probe would be due.
TEST(LatencyCache, AProbeThatThrowsBreaksTheCacheForGood) {
    LatencyCache cache;
    int calls = 0;
    EXPECT_EQ(cache.latency(kStart,
                            [&]() -> std::optional<std::uint32_t> {
                                ++calls;
                                throw std::runtime_error("probe crashed");
                            }),
              std::nullopt);
    EXPECT_EQ(cache.latency(kStart + 100,
                            [&] {
                                ++calls;
                                return std::optional<std::uint32_t>(9);
                            }),
              std::nullopt);
    EXPECT_EQ(calls, 1);
}

TEST(LatencyCache, ConcurrentCallersShareOneProbe) {
    LatencyCache cache;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    // Sized before the threads start and not resized after, so each thread can write its own
    // element without a lock.
    std::vector<std::optional<std::uint32_t>> seen(8);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, i] {
            seen[i] = cache.latency(kStart, [&] {
                ++calls;
                // Keeps the first probe running long enough for the other threads to arrive during
                // it.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return std::optional<std::uint32_t>(42);
            });
        });
    }
    // The results may be read only once every thread has finished writing.
    for (auto& t : threads) t.join();
    EXPECT_EQ(calls.load(), 1);
    for (const auto& value : seen) EXPECT_EQ(value, 42U);
}

// Six threads ask at once, and one computation serves them all. The fallback "GPU" is stored like
// a found name, so the call right after them does not compute "later".
TEST(GpuNameCache, ComputedOnceEvenWhenItIsTheFallback) {
    GpuNameCache cache;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([&] {
            EXPECT_EQ(cache.get([&] {
                ++calls;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return std::string("GPU");
            }),
                      "GPU");
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(cache.get([] { return std::string("later"); }), "GPU");
    EXPECT_EQ(calls.load(), 1);
}

// A fallback from a query that missed its deadline at login is asked once
// more a minute later; a name found is never asked again.
TEST(GpuNameCache, AFallbackIsAskedOnceMoreAMinuteLater) {
    struct Case {
        const char* label;
        std::string first;
        std::string expected_after_retry;
        // Computations expected over the whole case: two when the first answer is the fallback,
        // otherwise one.
        int calls;
    };
    const std::vector<Case> cases = {{"fallback then found", "GPU", "Radeon RX 7800 XT", 2},
                                     {"found at once", "GeForce RTX 4070", "GeForce RTX 4070", 1}};
    // A fixed time point, so the test does not depend on the real clock.
    const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    for (const Case& c : cases) {
        GpuNameCache cache;
        int calls = 0;
        // The first call gives the row's first name and any later one the Radeon. An unwanted
        // second call would therefore show up in the name as well as in the count.
        const auto compute = [&] { return ++calls == 1 ? c.first : std::string("Radeon RX 7800 XT"); };
        EXPECT_EQ(cache.get(compute, start), c.first) << c.label;
        EXPECT_EQ(cache.get(compute, start + std::chrono::seconds(59)), c.first) << c.label << ": too soon";
        // The wait includes its end: 59 seconds is too soon, but exactly kRetryAfter is enough.
        EXPECT_EQ(cache.get(compute, start + GpuNameCache::kRetryAfter), c.expected_after_retry) << c.label;
        EXPECT_EQ(cache.get([] { return std::string("later"); }, start + std::chrono::hours(2)), c.expected_after_retry)
            << c.label << ": only one retry";
        EXPECT_EQ(calls, c.calls) << c.label;
    }
}

}  // namespace
}  // namespace nerova
