#pragma once
// The machine as the interface shows it, built from a sampled reader and
// the two process-wide caches.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "bridge/json_encoding.h"
#include "monitoring/gpu_name_cache.h"
#include "monitoring/known_games.h"
#include "monitoring/latency_cache.h"
#include "monitoring/metrics_reader.h"
#include "monitoring/system_probes.h"

namespace nerova {

struct SystemSnapshot {
    std::string cpu_name;
    float cpu_usage = 0.0F;
    double ram_used_gb = 0.0;
    double ram_total_gb = 0.0;
    std::string gpu_name;
    std::string os;
    std::uint64_t uptime_minutes = 0;
    std::optional<std::uint32_t> latency_ms;
};

struct MonitoringState {
    std::optional<SystemSnapshot> snapshot;
    std::optional<RunningGame> running_game;
};

// Keys in the order the interface reads them; cpu_usage in its 32-bit form.
Json to_json(const SystemSnapshot& snapshot);
Json to_json(const MonitoringState& state);

// What a snapshot consults besides the reader.
struct SnapshotSources {
    GpuNameCache& gpu_cache;
    LatencyCache& latency_cache;
    SystemProbes& probes;
    std::function<std::uint64_t()> now_seconds;
};

SystemSnapshot build_snapshot(const MetricsReader& reader, SnapshotSources& sources);

}  // namespace nerova
