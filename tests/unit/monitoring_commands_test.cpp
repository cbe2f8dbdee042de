/*
 * Runs the monitoring commands through dispatch and checks the JSON they answer. Each test builds
 * a CommandsFixture, may change its fake machine, probe answers or clock, then calls a command by
 * name. A call with good arguments creates a reader over the machine, while the GPU name and the
 * latency come from probes whose answers the two caches keep between calls. Counters in the fakes
 * show how often each source was really asked.
 */
#include "monitoring/monitoring_commands.h"

#include <gtest/gtest.h>

#include "bridge/bridge.h"
#include "monitoring_fakes.h"

namespace nerova {
namespace {

using testing_support::CountingProbes;
using testing_support::FakeMachine;
using testing_support::FakeReader;

// The three commands over a fake machine, fresh caches and a settable clock.
struct CommandsFixture {
    FakeMachine machine;
    std::shared_ptr<CountingProbes> probes = std::make_shared<CountingProbes>();
    GpuNameCache gpu;
    LatencyCache latency;
    std::uint64_t now = 1'700'000'000;
    int readers_made = 0;
    CommandTable table;

    // The numbers lead to kSnapshotJson: 8 << 30 of 16 << 30 bytes available leaves 8.0 GB used of
    // 16.0, and 3600 seconds are 60 minutes.
    CommandsFixture() {
        machine.processors = {{"Test CPU", 12.3F}};
        machine.total_bytes = 16ULL << 30;
        machine.available_bytes = 8ULL << 30;
        machine.uptime_seconds = 3600;
        machine.os_name = "Test OS";
        machine.processes = {{"init", 1}, {"r5apex.exe", 300}, {"cs2.exe", 200}};
        // The callbacks hold this, and the caches are passed by address, so a copied or moved
        // fixture would still point into the old one.
        register_monitoring_commands(table, MonitoringEnvironment{[this] {
                                                                      ++readers_made;
                                                                      return std::make_unique<FakeReader>(machine);
                                                                  },
                                                                  probes, &gpu, &latency, [this] { return now; }});
    }

    BridgeAnswer call(const std::string& command, const char* args = "{}") {
        return dispatch(table, {command, Json::parse(args)});
    }
};

constexpr const char* kSnapshotJson =
    R"({"cpu_name":"Test CPU","cpu_usage":12.3,"ram_used_gb":8.0,"ram_total_gb":16.0,"gpu_name":"Test Adapter",)"
    R"("os":"Test OS","uptime_minutes":60,"latency_ms":23})";

TEST(MonitoringCommands, NothingAskedStartsNoProbeAndLeavesTheCachesAlone) {
    CommandsFixture f;
    BridgeAnswer answer = f.call("monitoring_state", R"({"includeSnapshot":false,"includeGame":false})");
    EXPECT_EQ(answer.kind, OutcomeKind::Success);
    EXPECT_EQ(answer.json, R"({"snapshot":null,"running_game":null})");
    // The reader is sampled even though neither part was asked for.
    EXPECT_EQ(f.machine.samples, 1);
    EXPECT_EQ(f.probes->gpu_queries + f.probes->latency_queries, 0);
    // The caches were untouched: the first real snapshot still probes both.
    f.call("system_snapshot");
    EXPECT_EQ(f.probes->gpu_queries, 1);
    EXPECT_EQ(f.probes->latency_queries, 1);
}

TEST(MonitoringCommands, SnapshotAndGameTogether) {
    CommandsFixture f;
    BridgeAnswer answer = f.call("monitoring_state", R"({"includeSnapshot":true,"includeGame":true})");
    EXPECT_EQ(answer.json, std::string(R"({"snapshot":)") + kSnapshotJson +
                               R"(,"running_game":{"name":"Apex Legends","exe":"r5apex.exe","pid":300}})");
}

TEST(MonitoringCommands, GameLeftOutWhenNotAsked) {
    CommandsFixture f;
    EXPECT_EQ(f.call("monitoring_state", R"({"includeSnapshot":false,"includeGame":true})").json,
              R"({"snapshot":null,"running_game":{"name":"Apex Legends","exe":"r5apex.exe","pid":300}})");
    EXPECT_EQ(f.call("monitoring_state", R"({"includeSnapshot":false,"includeGame":false})").json,
              R"({"snapshot":null,"running_game":null})");
}

TEST(MonitoringCommands, SecondSnapshotFiveSecondsLaterProbesNothing) {
    CommandsFixture f;
    EXPECT_EQ(f.call("system_snapshot").json, kSnapshotJson);
    f.now += 5;
    // New answers are scripted so that a probe run again too early would show in the JSON, not
    // just in the counts.
    f.probes->gpu_answers = {"Changed"};
    f.probes->latency_answers = {99U};
    EXPECT_EQ(f.call("monitoring_state", R"({"includeSnapshot":true,"includeGame":false})").json,
              std::string(R"({"snapshot":)") + kSnapshotJson + R"(,"running_game":null})");
    EXPECT_EQ(f.probes->gpu_queries, 1);
    EXPECT_EQ(f.probes->latency_queries, 1);
    // At 15 seconds the latency is probed again and gives 99, while the GPU name still comes from
    // the cache: "Changed" does not appear.
    f.now += 10;  // 15 seconds after the probe
    EXPECT_NE(f.call("system_snapshot")
                  .json.find(R"("gpu_name":"Test Adapter","os":"Test OS","uptime_minutes":60,"latency_ms":99})"),
              std::string::npos);
}

// Without a processor the name becomes "CPU" and the usage 0.0, without a system name the text is
// "Windows", and a failed latency probe gives null. "GPU" is here the probe's own answer.
TEST(MonitoringCommands, FailedProbesGiveTheFallbacks) {
    CommandsFixture f;
    f.machine.processors.clear();
    f.machine.os_name.reset();
    f.probes->gpu_answers = {"GPU"};
    f.probes->latency_answers = {std::nullopt};
    EXPECT_EQ(f.call("system_snapshot").json,
              R"({"cpu_name":"CPU","cpu_usage":0.0,"ram_used_gb":8.0,"ram_total_gb":16.0,"gpu_name":"GPU",)"
              R"("os":"Windows","uptime_minutes":60,"latency_ms":null})");
}

TEST(MonitoringCommands, DetectRunningGameAnswersTheGameOrNull) {
    CommandsFixture f;
    EXPECT_EQ(f.call("detect_running_game").json, R"({"name":"Apex Legends","exe":"r5apex.exe","pid":300})");
    // The readers refer to the fixture's machine, so the next call sees the new list.
    f.machine.processes = {{"bash", 10}};
    EXPECT_EQ(f.call("detect_running_game").json, "null");
    EXPECT_EQ(f.probes->gpu_queries + f.probes->latency_queries, 0);
}

// The first call asks for both snapshot and game yet makes one reader, so both parts come from the
// same sample.
TEST(MonitoringCommands, EveryCallSamplesItsOwnReaderOnce) {
    CommandsFixture f;
    f.call("monitoring_state", R"({"includeSnapshot":true,"includeGame":true})");
    f.call("system_snapshot");
    f.call("detect_running_game");
    EXPECT_EQ(f.readers_made, 3);
    EXPECT_EQ(f.machine.samples, 3);
}

// includeGame is missing, and the arguments are checked before a reader is made.
TEST(MonitoringCommands, ArgumentErrorCreatesNoReader) {
    CommandsFixture f;
    BridgeAnswer answer = f.call("monitoring_state", R"({"includeSnapshot":true})");
    EXPECT_EQ(answer.kind, OutcomeKind::Failure);
    EXPECT_EQ(f.readers_made, 0);
}

}  // namespace
}  // namespace nerova
