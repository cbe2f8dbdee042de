// The Windows metrics reader against the machine wine shows.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <thread>

#include <gtest/gtest.h>

#include "monitoring/metrics_reader.h"

namespace nerova {
namespace {

std::string lower(std::string text) {
    // Taking each character as unsigned char keeps bytes above 0x7F from reaching std::tolower as
    // negative values, for which its behaviour is undefined.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST(WindowsMetricsReader, GivesSaneFiguresAfterTwoSamplings) {
    auto reader = make_system_metrics_reader();
    reader->sample();
    reader->sample();

    const auto processors = reader->processors();
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    EXPECT_EQ(processors.size(), system.dwNumberOfProcessors);
    for (const auto& cpu : processors) {
        EXPECT_FALSE(cpu.brand.empty());
        // front() is only reached inside the loop, so an empty list never gets dereferenced here.
        EXPECT_EQ(cpu.brand, processors.front().brand);
        EXPECT_GE(cpu.load_percent, 0.0F);
        EXPECT_LE(cpu.load_percent, 100.0F);
    }

    // 64ULL << 20 is 67,108,864 bytes. A total given in KiB by mistake would fall short: 16 GiB
    // would read as 16,777,216.
    EXPECT_GT(reader->total_memory_bytes(), 64ULL << 20);
    EXPECT_LE(reader->available_memory_bytes(), reader->total_memory_bytes());
    EXPECT_GT(reader->uptime_seconds(), 0ULL);

    const auto os = reader->os_long_name();
    ASSERT_TRUE(os.has_value());
    EXPECT_NE(os->find("Windows"), std::string::npos) << *os;
}

TEST(WindowsMetricsReader, ProcessListHoldsThisTest) {
    auto reader = make_system_metrics_reader();
    reader->sample();
    reader->sample();
    const auto processes = reader->processes();
    // The search goes by process id, so another process with the same file name cannot stand in
    // for this one.
    const auto self = std::find_if(processes.begin(), processes.end(),
                                   [](const ProcessInfo& process) { return process.pid == GetCurrentProcessId(); });
    ASSERT_NE(self, processes.end());
    EXPECT_EQ(lower(self->exe_name), "nerova_windows_tests.exe");
}

TEST(WindowsMetricsReader, LoadIsMeasuredOverTheTimeSinceTheLastReading) {
    auto reader = make_system_metrics_reader();
    reader->sample();
    // Keep one processor busy between the two readings.
    const auto until = GetTickCount64() + 300;
    // volatile makes each increment count as an effect, so the compiler cannot drop a loop whose
    // result nobody reads.
    volatile unsigned long long spin = 0;
    while (GetTickCount64() < until) {
        spin = spin + 1;
    }
    reader->sample();
    float busiest = 0.0F;
    for (const auto& cpu : reader->processors()) {
        busiest = std::max(busiest, cpu.load_percent);
    }
    // One spinning thread fills about one processor, so the highest load is tested and not the
    // average: one full processor out of 16 averages only 6.25 percent.
    EXPECT_GT(busiest, 20.0F);
}

// ctest runs each case in a process of its own: this sampling is the
// process's first, and its load is measured, not a zero.
TEST(WindowsMetricsReader, TheFirstSamplingOfTheProcessMeasuresTheLoad) {
    std::atomic<bool> busy{true};
    std::thread spinner([&busy] {
        volatile unsigned long long spin = 0;
        while (busy.load()) spin = spin + 1;
    });
    auto reader = make_system_metrics_reader();
    reader->sample();
    // The spinner is stopped only after the sampling, which needs the load while it measures. The
    // join must follow, because destroying a joinable thread ends the process.
    busy = false;
    spinner.join();
    float busiest = 0.0F;
    for (const auto& cpu : reader->processors()) busiest = std::max(busiest, cpu.load_percent);
    EXPECT_GT(busiest, 20.0F);
}

}  // namespace
}  // namespace nerova
