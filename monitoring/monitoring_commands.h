#pragma once
// monitoring_state, system_snapshot and detect_running_game.

#include <functional>
#include <memory>

#include "base/hidden_command_runner.h"
#include "bridge/command_table.h"
#include "monitoring/metrics_reader.h"
#include "monitoring/snapshot.h"

namespace nerova {

struct MonitoringEnvironment {
    std::function<std::unique_ptr<MetricsReader>()> make_reader;
    std::shared_ptr<SystemProbes> probes;
    GpuNameCache* gpu_cache = nullptr;
    LatencyCache* latency_cache = nullptr;
    std::function<std::uint64_t()> now_seconds;
};

// The real machine: system reader and probes, the process-wide caches, the wall clock.
MonitoringEnvironment system_monitoring_environment(HiddenCommandRunner& runner);

// What one monitoring_state call answers; never fails.
MonitoringState monitoring_state(const MonitoringEnvironment& env, bool include_snapshot, bool include_game);

void register_monitoring_commands(CommandTable& table, MonitoringEnvironment env);
void register_monitoring_commands(CommandTable& table, HiddenCommandRunner& runner);

}  // namespace nerova
