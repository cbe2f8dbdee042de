// Cost of one monitoring poll on this machine, and of the bridge around it.

#include <benchmark/benchmark.h>

#include "base/hidden_command_runner.h"
#include "bridge/bridge.h"
#include "monitoring/monitoring_commands.h"

namespace {

using nerova::BridgeCall;
using nerova::Json;

const BridgeCall kFullPoll{"monitoring_state", Json::parse(R"({"includeSnapshot":true,"includeGame":true})")};

std::size_t processes_now() {
    auto reader = nerova::make_system_metrics_reader();
    reader->sample();
    return reader->processes().size();
}

// The real command with both caches warm: the GPU name is known and the
// latency was probed less than 15 seconds ago (a new probe every 15 s is
// part of the real cost, and shows as an occasional slower iteration).
void BM_MonitoringStateWarm(benchmark::State& state) {
    nerova::CommandTable table;
    nerova::register_monitoring_commands(table, nerova::system_runner());
    benchmark::DoNotOptimize(nerova::dispatch(table, kFullPoll));  // warm the caches and the load baseline
    for (auto _ : state) {
        benchmark::DoNotOptimize(nerova::dispatch(table, kFullPoll));
    }
    state.counters["processes"] = static_cast<double>(processes_now());
}
BENCHMARK(BM_MonitoringStateWarm)->Unit(benchmark::kMillisecond);

// Decoding the call and encoding a full MonitoringState, without the machine.
void BM_BridgeDecodeEncode(benchmark::State& state) {
    nerova::MonitoringState answer;
    answer.snapshot = nerova::SystemSnapshot{"AMD Ryzen 7 5800X 8-Core Processor",
                                             12.3F,
                                             7.999999999068677,
                                             31.9,
                                             "NVIDIA GeForce RTX 3060",
                                             "Windows 11 Pro",
                                             1234,
                                             23};
    answer.running_game = nerova::RunningGame{"Counter-Strike 2", "cs2.exe", 4242};
    nerova::CommandTable table;
    table.add("monitoring_state",
              {{"includeSnapshot", nerova::ArgType::Boolean}, {"includeGame", nerova::ArgType::Boolean}},
              [&](const nerova::DecodedArgs&) -> nerova::Result<nerova::Json> { return nerova::to_json(answer); });
    for (auto _ : state) {
        benchmark::DoNotOptimize(nerova::dispatch(table, kFullPoll));
    }
}
BENCHMARK(BM_BridgeDecodeEncode)->Unit(benchmark::kMicrosecond);

}  // namespace
