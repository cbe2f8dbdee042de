/*
 * Checks how a system snapshot is assembled from machine readings, probes and caches, and how
 * snapshots and monitoring states are encoded as JSON. Tests change the fake machine or queue
 * probe answers, then call build() on the fixture. The fixture keeps its caches between builds, so
 * a second build shows what is reused, while the probe counters show how often a query was really
 * made.
 */
#include "monitoring/snapshot.h"

#include <ostream>

#include <gtest/gtest.h>

#include "bridge/json_encoding.h"
#include "monitoring_fakes.h"

namespace nerova {
namespace {

using testing_support::CountingProbes;
using testing_support::FakeMachine;
using testing_support::FakeReader;

constexpr std::uint64_t kGiB = 1024ULL * 1024 * 1024;
// The clock stands still at this value, so successive builds fall in the same second.
constexpr std::uint64_t kNow = 1'700'000'000;

struct SnapshotFixture {
    FakeMachine machine;
    CountingProbes probes;
    GpuNameCache gpu;
    LatencyCache latency;

    SystemSnapshot build() {
        // The reader is made anew for each build over the same machine, so changes made to the
        // machine between builds are seen.
        FakeReader reader(machine);
        SnapshotSources sources{gpu, latency, probes, [] { return kNow; }};
        return build_snapshot(reader, sources);
    }
};

struct ProcessorCase {
    const char* label;
    std::vector<ProcessorInfo> processors;
    const char* cpu_name;
    float cpu_usage;
};

// Cases show by label in test output.
void PrintTo(const ProcessorCase& c, std::ostream* os) { *os << c.label; }

class SnapshotProcessor : public ::testing::TestWithParam<ProcessorCase> {};

// The name comes from the first processor alone, while the load is the average over the whole
// list.
TEST_P(SnapshotProcessor, NameOfTheFirstAndMeanLoad) {
    SnapshotFixture f;
    f.machine.processors = GetParam().processors;
    SystemSnapshot s = f.build();
    EXPECT_EQ(s.cpu_name, GetParam().cpu_name);
    EXPECT_EQ(s.cpu_usage, GetParam().cpu_usage);
}

// The "CPU" fallback depends on the list being empty, not on the name: an empty brand stays empty,
// and a trailing space is kept. The mean row is (10 + 20 + 60 + 50) / 4 = 35. These loads are
// exact in binary, which allows comparing floats for equality.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotProcessor,
    ::testing::Values(ProcessorCase{"none_listed", {}, "CPU", 0.0F},
                      ProcessorCase{"one", {{"AMD Ryzen 7 5800X ", 37.5F}}, "AMD Ryzen 7 5800X ", 37.5F},
                      ProcessorCase{
                          "mean_of_all", {{"A", 10.0F}, {"B", 20.0F}, {"B", 60.0F}, {"B", 50.0F}}, "A", 35.0F},
                      ProcessorCase{"empty_brand_kept", {{"", 5.0F}}, "", 5.0F}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

struct FigureCase {
    const char* label;
    std::uint64_t total;
    std::uint64_t available;
    std::uint64_t uptime_seconds;
    double ram_used_gb;
    double ram_total_gb;
    std::uint64_t uptime_minutes;
};

// Cases show by label in test output.
void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.label; }

class SnapshotFigures : public ::testing::TestWithParam<FigureCase> {};

// Used memory is total minus available, and uptime is cut down to whole minutes, not rounded.
TEST_P(SnapshotFigures, MemoryInGibAndWholeMinutes) {
    SnapshotFixture f;
    f.machine.total_bytes = GetParam().total;
    f.machine.available_bytes = GetParam().available;
    f.machine.uptime_seconds = GetParam().uptime_seconds;
    SystemSnapshot s = f.build();
    EXPECT_EQ(s.ram_used_gb, GetParam().ram_used_gb);
    EXPECT_EQ(s.ram_total_gb, GetParam().ram_total_gb);
    EXPECT_EQ(s.uptime_minutes, GetParam().uptime_minutes);
}

// Row "not_rounded" has 1.5 GiB in total and 0.25 available, so 1.25 used. When more is available
// than the total, used memory stops at 0 instead of wrapping around in unsigned arithmetic. 3599 s
// gives 59 minutes, 3600 s gives 60.
INSTANTIATE_TEST_SUITE_P(Cases, SnapshotFigures,
                         ::testing::Values(FigureCase{"sixteen_and_eight", 16 * kGiB, 8 * kGiB, 3599, 8.0, 16.0, 59},
                                           FigureCase{"hour_boundary", 16 * kGiB, 8 * kGiB, 3600, 8.0, 16.0, 60},
                                           FigureCase{"not_rounded", 3 * kGiB / 2, kGiB / 4, 59, 1.25, 1.5, 0},
                                           FigureCase{"available_above_total", kGiB, 2 * kGiB, 0, 0.0, 1.0, 0},
                                           FigureCase{"nothing_readable", 0, 0, 0, 0.0, 0.0, 0}),
                         [](const auto& test_case) { return std::string(test_case.param.label); });

TEST(Snapshot, OsNameOrWindows) {
    SnapshotFixture f;
    EXPECT_EQ(f.build().os, "Windows");
    f.machine.os_name = "Debian GNU/Linux 12 (bookworm)";
    EXPECT_EQ(f.build().os, "Debian GNU/Linux 12 (bookworm)");
}

// Widening 12.3F to double would print as 12.300000190734863, so the float has to be encoded at
// its own precision. The comparison is on the whole text, which makes key order part of what is
// checked.
TEST(Snapshot, EncodesKeysInOrderWithTheFloatInItsOwnForm) {
    SystemSnapshot s{"Intel(R) Core(TM) i7", 12.3F, 7.5, 15.5, "NVIDIA GeForce RTX 3060", "Windows 11 Pro", 59, 23};
    EXPECT_EQ(encode_json(to_json(s)),
              R"({"cpu_name":"Intel(R) Core(TM) i7","cpu_usage":12.3,"ram_used_gb":7.5,"ram_total_gb":15.5,)"
              R"("gpu_name":"NVIDIA GeForce RTX 3060","os":"Windows 11 Pro","uptime_minutes":59,"latency_ms":23})");
    s.latency_ms.reset();
    // JSON has no form for NaN or infinity; both become null, as a missing latency does.
    s.cpu_usage = std::numeric_limits<float>::quiet_NaN();
    s.ram_used_gb = std::numeric_limits<double>::infinity();
    EXPECT_EQ(encode_json(to_json(s)),
              R"({"cpu_name":"Intel(R) Core(TM) i7","cpu_usage":null,"ram_used_gb":null,"ram_total_gb":15.5,)"
              R"("gpu_name":"NVIDIA GeForce RTX 3060","os":"Windows 11 Pro","uptime_minutes":59,"latency_ms":null})");
}

// Absent parts are written as null and their keys stay in place, so a reader can rely on both
// keys.
TEST(Snapshot, StateEncodesNullsAndTheGame) {
    MonitoringState empty;
    EXPECT_EQ(encode_json(to_json(empty)), R"({"snapshot":null,"running_game":null})");
    MonitoringState game{std::nullopt, RunningGame{"Counter-Strike 2", "cs2.exe", 4242}};
    EXPECT_EQ(encode_json(to_json(game)),
              R"({"snapshot":null,"running_game":{"name":"Counter-Strike 2","exe":"cs2.exe","pid":4242}})");
}

// The second queued answer would show up in the second build if the name were probed again.
TEST(Snapshot, GpuProbedOnceThenReused) {
    SnapshotFixture f;
    f.probes.gpu_answers = {"NVIDIA GeForce RTX 4070", "Other"};
    EXPECT_EQ(f.build().gpu_name, "NVIDIA GeForce RTX 4070");
    EXPECT_EQ(f.build().gpu_name, "NVIDIA GeForce RTX 4070");
    EXPECT_EQ(f.probes.gpu_queries, 1);
}

// As the clock does not move, the second build must take 23 from the cache and leave 99 unused.
TEST(Snapshot, LatencyComesFromTheCacheRule) {
    SnapshotFixture f;
    f.probes.latency_answers = {23U, 99U};
    EXPECT_EQ(f.build().latency_ms, 23U);
    EXPECT_EQ(f.build().latency_ms, 23U);  // same second: reused
    EXPECT_EQ(f.probes.latency_queries, 1);
}

}  // namespace
}  // namespace nerova
