/*
 * Checks the parsers for Linux system text and the load figures computed from it. Processor
 * counters become busy and total ticks, two samples of these become a percentage per processor,
 * and CpuLoadTracker keeps the sample to measure from. The other tests cover processor models,
 * memory, uptime, the system's name and process names, including what comes back when the text
 * lacks the wanted entry.
 */
#include "monitoring/proc_parse.h"

#include <ostream>

#include <gtest/gtest.h>

#include "monitoring/cpu_load_tracker.h"
#include "monitoring/cpu_times.h"

namespace nerova {
namespace {

// The summary line "cpu" and the line "cpufreq" also begin with cpu but must not be counted as
// processors.
constexpr const char* kStat =
    "cpu  300 0 100 600 0 0 0 0 0 0\n"
    "cpu0 100 0 50 300 20 0 0 0 0 0\n"
    "cpu1 200 10 50 300 0 5 5 30 0 0\n"
    "intr 1 2 3\n"
    "cpufreq 1\n";

TEST(ProcStat, PerProcessorBusyAndTotalInFileOrder) {
    auto cpus = parse_proc_stat(kStat);
    // Stops the test here on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(cpus.size(), 2U);
    EXPECT_EQ(cpus[0].busy, 150U);   // user + system
    EXPECT_EQ(cpus[0].total, 470U);  // + idle + iowait
    EXPECT_EQ(cpus[1].busy, 300U);   // user nice system irq softirq steal
    EXPECT_EQ(cpus[1].total, 600U);
}

struct LoadCase {
    const char* label;
    // Each pair is busy ticks, then total ticks, one pair per processor.
    std::vector<CpuTimes> before;
    std::vector<CpuTimes> after;
    std::vector<float> expected;
};

// Cases show by label in test output.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.label; }

class CpuLoads : public ::testing::TestWithParam<LoadCase> {};
TEST_P(CpuLoads, OverTheIntervalBetweenSamples) {
    EXPECT_EQ(cpu_loads(GetParam().before, GetParam().after), GetParam().expected);
}

// Load is busy growth over total growth: from {100, 400} to {125, 500} is 25 of 100, so 25
// percent. No growth in the total gives 0 instead of a division by zero. A processor missing from
// the earlier sample gives 0, and so does a busy count that fell, here from 500 to 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, CpuLoads,
    ::testing::Values(LoadCase{"quarter_and_full", {{100, 400}, {0, 100}}, {{125, 500}, {100, 200}}, {25.0F, 100.0F}},
                      LoadCase{"no_elapsed_ticks", {{100, 400}}, {{100, 400}}, {0.0F}},
                      LoadCase{"processor_added", {{0, 100}}, {{50, 200}, {10, 20}}, {50.0F, 0.0F}},
                      LoadCase{"counter_went_back", {{500, 900}}, {{100, 1000}}, {0.0F}}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

// The first sample has nothing to be measured against, so it gives zeros. A sample that comes too
// soon must not replace the kept one: in the last step the second processor gains 50 busy ticks
// over 100, which is 50 percent, while measuring from the short sample would give 50 over 98.
TEST(CpuLoadTracker, BackToBackSamplesKeepTheLastMeasuredLoad) {
    CpuLoadTracker tracker;
    EXPECT_EQ(tracker.update({{0, 0}, {0, 0}}), (std::vector<float>{0.0F, 0.0F}));
    // 100 ticks per processor: measured.
    EXPECT_EQ(tracker.update({{50, 100}, {100, 100}}), (std::vector<float>{50.0F, 100.0F}));
    // 2 more ticks: too short to mean anything, the last figures stand.
    EXPECT_EQ(tracker.update({{52, 102}, {100, 102}}), (std::vector<float>{50.0F, 100.0F}));
    // Measured from the kept sample (50,100)/(100,100), not from the short one.
    EXPECT_EQ(tracker.update({{50, 200}, {150, 200}}), (std::vector<float>{0.0F, 50.0F}));
}

TEST(CpuInfo, ModelNamePerProcessorExactlyAsWritten) {
    const char* text =
        "processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD Ryzen 7 5800X 8-Core Processor  \n\n"
        "processor\t: 1\nmodel name\t: AMD Ryzen 7 5800X 8-Core Processor  \n\n"
        "processor\t: 2\nHardware\t: BCM2835\n";
    // Trailing blanks are kept. A processor with no model line gets an empty string, so that
    // positions in the list still match the processors.
    EXPECT_EQ(parse_cpu_models(text), (std::vector<std::string>{"AMD Ryzen 7 5800X 8-Core Processor  ",
                                                                "AMD Ryzen 7 5800X 8-Core Processor  ", ""}));
}

TEST(MemInfo, TotalAndAvailableInBytes) {
    auto figures = parse_meminfo("MemTotal:       16384 kB\nMemFree:  1 kB\nMemAvailable:    8192 kB\n");
    // The kB in this text stands for 1024 bytes, so 16384 kB is 16777216 bytes.
    EXPECT_EQ(figures.total_bytes, 16384U * 1024);
    EXPECT_EQ(figures.available_bytes, 8192U * 1024);
    EXPECT_EQ(parse_meminfo("garbage").total_bytes, 0U);
}

TEST(Uptime, WholeSecondsOfTheFirstField) {
    // The fraction is cut: 3599.99 gives 3599. The second field is not used, and empty text gives
    // 0.
    EXPECT_EQ(parse_uptime_seconds("3599.99 100.00\n"), 3599U);
    EXPECT_EQ(parse_uptime_seconds(""), 0U);
}

struct OsCase {
    const char* label;
    const char* text;
    std::optional<std::string> expected;
};

// Cases show by label in test output.
void PrintTo(const OsCase& c, std::ostream* os) { *os << c.label; }

class OsRelease : public ::testing::TestWithParam<OsCase> {};
TEST_P(OsRelease, PrettyNameUnquoted) { EXPECT_EQ(parse_pretty_name(GetParam().text), GetParam().expected); }

// One pair of double or single quotes is taken off. A name that is empty between its quotes gives
// nullopt, the same as a missing line.
INSTANTIATE_TEST_SUITE_P(
    Cases, OsRelease,
    ::testing::Values(OsCase{"double_quoted", "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
                             "Debian GNU/Linux 12 (bookworm)"},
                      OsCase{"single_quoted", "PRETTY_NAME='Arch Linux'", "Arch Linux"},
                      OsCase{"bare", "PRETTY_NAME=Alpine", "Alpine"}, OsCase{"empty", "PRETTY_NAME=\"\"", std::nullopt},
                      OsCase{"absent", "NAME=Debian\n", std::nullopt}, OsCase{"no_file", "", std::nullopt}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

struct NameCase {
    const char* label;
    // Arguments separated by NUL bytes, which is why this is a std::string and not a C string.
    std::string cmdline;
    const char* comm;
    const char* expected;
};

// Cases show by label in test output.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class ProcessName : public ::testing::TestWithParam<NameCase> {};
TEST_P(ProcessName, FileNameOfArgv0ElseComm) {
    EXPECT_EQ(process_name(GetParam().cmdline, GetParam().comm), GetParam().expected);
}

// The explicit lengths keep the NUL bytes; without them the string would end at the first one.
// Both kinds of slash separate folders in argv0, and blanks belong to the name. comm loses its
// line end but is not cut at a slash, so "kworker/0:1" stays whole. It may also be shortened, as
// "RocketLeague.e" shows, which is why argv0 comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessName,
    ::testing::Values(
        NameCase{"unix_path", std::string("/usr/bin/bash\0-l\0", 17), "bash\n", "bash"},
        NameCase{"wine_windows_path", std::string("C:\\Games\\CS2\\cs2.exe\0-novid\0", 28), "cs2.exe\n", "cs2.exe"},
        NameCase{"bare_name", std::string("RocketLeague.exe\0", 17), "RocketLeague.e\n", "RocketLeague.exe"},
        NameCase{"kernel_thread", "", "kworker/0:1\n", "kworker/0:1"},
        NameCase{"spaces_kept", std::string("/opt/League of Legends.exe\0", 27), "League of Leg\n",
                 "League of Legends.exe"}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

}  // namespace
}  // namespace nerova
