#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "monitoring/metrics_reader.h"

namespace nerova {
namespace {

// The real reader on this machine: figures within their ranges, and this
// very test program among the processes under its own name.
TEST(LinuxMetricsReader, ReadsThisMachine) {
    auto reader = make_system_metrics_reader();
    reader->sample();
    reader->sample();

    const auto processors = reader->processors();
    ASSERT_EQ(processors.size(), static_cast<std::size_t>(::sysconf(_SC_NPROCESSORS_ONLN)));
    for (const auto& processor : processors) {
        EXPECT_GE(processor.load_percent, 0.0F);
        EXPECT_LE(processor.load_percent, 100.0F);
    }
    EXPECT_GT(reader->total_memory_bytes(), 0U);
    EXPECT_LE(reader->available_memory_bytes(), reader->total_memory_bytes());
    EXPECT_GT(reader->uptime_seconds(), 0U);

    const auto processes = reader->processes();
    const auto self = std::find_if(processes.begin(), processes.end(), [](const ProcessInfo& p) {
        return p.pid == static_cast<std::uint32_t>(::getpid());
    });
    ASSERT_NE(self, processes.end());
    EXPECT_EQ(self->exe_name, "nerova_integration_tests");
}

}  // namespace
}  // namespace nerova
