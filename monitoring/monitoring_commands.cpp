/*
 * Answers the three monitoring commands by sampling the machine once per call and building JSON
 * from that sample. Each handler makes a fresh reader, samples it, then passes it to the snapshot
 * builder or the game scan. What lasts between calls is reached through the environment: the two
 * caches and the probes.
 */
#include "monitoring/monitoring_commands.h"

#include "monitoring/process_caches.h"

namespace nerova {
namespace {

// One sampling per call: the load is measured against the process-wide
// tracker's kept sample, so a second pass would re-read /proc for nothing.
std::unique_ptr<MetricsReader> sampled_reader(const MonitoringEnvironment& env) {
    auto reader = env.make_reader();
    reader->sample();
    return reader;
}

SystemSnapshot snapshot_of(const MonitoringEnvironment& env, const MetricsReader& reader) {
    // Both caches and the probes are dereferenced here, so env must have them set; the cache
    // pointers default to null.
    SnapshotSources sources{*env.gpu_cache, *env.latency_cache, *env.probes, env.now_seconds};
    return build_snapshot(reader, sources);
}

}  // namespace

MonitoringEnvironment system_monitoring_environment(HiddenCommandRunner& runner) {
    return MonitoringEnvironment{make_system_metrics_reader, make_system_probes(runner), &process_gpu_name_cache(),
                                 &process_latency_cache(), wall_clock_seconds};
}

MonitoringState monitoring_state(const MonitoringEnvironment& env, bool include_snapshot, bool include_game) {
    // One reader serves both parts, so the snapshot and the game share one sampling.
    auto reader = sampled_reader(env);
    MonitoringState state;
    if (include_snapshot) state.snapshot = snapshot_of(env, *reader);
    if (include_game) state.running_game = find_running_game(*reader);
    return state;
}

void register_monitoring_commands(CommandTable& table, MonitoringEnvironment env) {
    // Each handler holds a share of this one environment, which keeps it alive as long as a
    // handler exists.
    auto shared = std::make_shared<MonitoringEnvironment>(std::move(env));
    table.add(
        "monitoring_state", {{"includeSnapshot", ArgType::Boolean}, {"includeGame", ArgType::Boolean}},
        [shared](const DecodedArgs& args) -> Result<Json> {
            return to_json(monitoring_state(*shared, args.boolean("includeSnapshot"), args.boolean("includeGame")));
        });
    table.add("system_snapshot", {}, [shared](const DecodedArgs&) -> Result<Json> {
        auto reader = sampled_reader(*shared);
        return to_json(snapshot_of(*shared, *reader));
    });
    table.add("detect_running_game", {}, [shared](const DecodedArgs&) -> Result<Json> {
        auto reader = sampled_reader(*shared);
        auto game = find_running_game(*reader);
        // No game found is a successful answer of JSON null, not an error.
        return game ? to_json(*game) : Json(nullptr);
    });
}

void register_monitoring_commands(CommandTable& table, HiddenCommandRunner& runner) {
    register_monitoring_commands(table, system_monitoring_environment(runner));
}

}  // namespace nerova
