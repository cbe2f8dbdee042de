// Cost of one monitoring poll on this machine, and of the bridge around it.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <string>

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

// Bytes of one file read whole, the way any reader of /proc must.
std::size_t read_whole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buffer[4096];
    std::size_t total = 0;
    for (ssize_t got = 0; (got = ::read(fd, buffer, sizeof buffer)) > 0;) total += static_cast<std::size_t>(got);
    ::close(fd);
    return total;
}

// The floor a poll cannot go under: each file it needs read once, nothing parsed.
void BM_ProcFloor(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t bytes = read_whole("/proc/stat") + read_whole("/proc/meminfo") + read_whole("/proc/uptime");
        if (DIR* dir = ::opendir("/proc")) {
            while (const dirent* entry = ::readdir(dir)) {
                if (std::isdigit(static_cast<unsigned char>(entry->d_name[0])) == 0) continue;
                bytes += read_whole(std::string("/proc/") + entry->d_name + "/cmdline");
            }
            ::closedir(dir);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["processes"] = static_cast<double>(processes_now());
}
BENCHMARK(BM_ProcFloor)->Unit(benchmark::kMillisecond);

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
