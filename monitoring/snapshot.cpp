/*
 * Gathers one picture of the machine and turns it into JSON. build_snapshot takes load, memory,
 * system name and uptime straight from the reader, while the adapter name and latency go through
 * caches that are handed a probe to call, so the probes are not called directly here. The to_json
 * overloads then write the fields, with null for an absent optional.
 */
#include "monitoring/snapshot.h"

#include "bridge/json_float.h"

namespace nerova {
namespace {

// gigabytes divides by this three times, so 17179869184 bytes come out as 16.0.
constexpr double kBytesPerGb = 1024.0;

double gigabytes(std::uint64_t bytes) { return static_cast<double>(bytes) / kBytesPerGb / kBytesPerGb / kBytesPerGb; }

}  // namespace

Json to_json(const SystemSnapshot& snapshot) {
    Json json = Json::object();
    json["cpu_name"] = snapshot.cpu_name;
    json["cpu_usage"] = float32_for_json(snapshot.cpu_usage);
    json["ram_used_gb"] = snapshot.ram_used_gb;
    json["ram_total_gb"] = snapshot.ram_total_gb;
    json["gpu_name"] = snapshot.gpu_name;
    json["os"] = snapshot.os;
    json["uptime_minutes"] = snapshot.uptime_minutes;
    json["latency_ms"] = snapshot.latency_ms ? Json(*snapshot.latency_ms) : Json(nullptr);
    return json;
}

Json to_json(const MonitoringState& state) {
    Json json = Json::object();
    json["snapshot"] = state.snapshot ? to_json(*state.snapshot) : Json(nullptr);
    json["running_game"] = state.running_game ? to_json(*state.running_game) : Json(nullptr);
    return json;
}

SystemSnapshot build_snapshot(const MetricsReader& reader, SnapshotSources& sources) {
    SystemSnapshot snapshot;

    const auto processors = reader.processors();
    if (processors.empty()) {
        snapshot.cpu_name = "CPU";
        snapshot.cpu_usage = 0.0F;
    } else {
        snapshot.cpu_name = processors.front().brand;
        float sum = 0.0F;
        for (const auto& processor : processors) sum += processor.load_percent;
        // A plain mean: loads of 10, 20, 30 and 40 give 25. The branch for an empty list keeps the
        // divisor from being 0.
        snapshot.cpu_usage = sum / static_cast<float>(processors.size());
    }

    snapshot.gpu_name = sources.gpu_cache.get([&] { return sources.probes.gpu_name(); });
    snapshot.os = reader.os_long_name().value_or("Windows");
    // Integer division drops the started minute: 3599 seconds give 59.
    snapshot.uptime_minutes = reader.uptime_seconds() / 60;
    snapshot.latency_ms =
        sources.latency_cache.latency(sources.now_seconds(), [&] { return sources.probes.latency_ms(); });

    const std::uint64_t total = reader.total_memory_bytes();
    const std::uint64_t available = reader.available_memory_bytes();
    snapshot.ram_total_gb = gigabytes(total);
    // A reader reporting more available than installed gives 0, not a wrap-around.
    snapshot.ram_used_gb = gigabytes(total > available ? total - available : 0);
    return snapshot;
}

}  // namespace nerova
