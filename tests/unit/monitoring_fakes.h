/*
 * Feeds the monitoring code values chosen by a test in place of the real system. A test fills a
 * FakeMachine and keeps it; FakeReader reads through a reference to it, so one machine can serve
 * many short-lived readers and count their samples. CountingProbes answers from lists and counts
 * its queries.
 */
#pragma once
// A metrics reader and probes that tests fill in and count.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "monitoring/metrics_reader.h"
#include "monitoring/system_probes.h"

namespace nerova::testing_support {

struct FakeMachine {
    std::vector<ProcessorInfo> processors;
    std::uint64_t total_bytes = 0;
    std::uint64_t available_bytes = 0;
    std::uint64_t uptime_seconds = 0;
    std::optional<std::string> os_name;
    std::vector<ProcessInfo> processes;
    int samples = 0;
};

class FakeReader final : public MetricsReader {
public:
    explicit FakeReader(FakeMachine& machine) : machine_(machine) {}
    void sample() override { ++machine_.samples; }
    std::vector<ProcessorInfo> processors() const override { return machine_.processors; }
    std::uint64_t total_memory_bytes() const override { return machine_.total_bytes; }
    std::uint64_t available_memory_bytes() const override { return machine_.available_bytes; }
    std::uint64_t uptime_seconds() const override { return machine_.uptime_seconds; }
    std::optional<std::string> os_long_name() const override { return machine_.os_name; }
    std::vector<ProcessInfo> processes() const override { return machine_.processes; }

private:
    // The machine must outlive the reader; a change made to it shows at once.
    FakeMachine& machine_;
};

// Each probe answers from its script (the last answer repeats) and counts.
class CountingProbes final : public SystemProbes {
public:
    std::vector<std::string> gpu_answers{"Test Adapter"};
    std::vector<std::optional<std::uint32_t>> latency_answers{23U};
    int gpu_queries = 0;
    int latency_queries = 0;

    // The count is raised after its old value is used, so the first query takes answer 0.
    std::string gpu_name() override { return pick(gpu_answers, gpu_queries++); }
    std::optional<std::uint32_t> latency_ms() override { return pick(latency_answers, latency_queries++); }

private:
    template <class T>
    static T pick(const std::vector<T>& answers, int index) {
        // With two answers, queries 0, 1, 2 take answers 0, 1, 1. A list must not be empty: size()
        // - 1 would wrap to a huge index and at() would throw.
        const auto at = static_cast<std::size_t>(index);
        return answers.at(at < answers.size() ? at : answers.size() - 1);
    }
};

}  // namespace nerova::testing_support
