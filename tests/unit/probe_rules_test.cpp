/*
 * Checks how the result of a finished or failed query becomes a figure to show. Latency becomes a
 * number or nullopt, and the graphics card becomes a name or the fallback "GPU". Both tables feed
 * in CaptureResult values built by hand, so no process is started.
 */
#include "monitoring/probe_rules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace nerova {
namespace {

struct LatencyCase {
    const char* label;
    CaptureResult query;
    std::optional<std::uint32_t> expected;
};

// Cases show by label in test output.
void PrintTo(const LatencyCase& c, std::ostream* os) { *os << c.label; }

// Builds the result of a process that ran and ended with this code; the last field stays empty.
// Rows for a process that never started use failure(StartFailure) instead.
CaptureResult exited(std::uint32_t code, std::string out) { return CapturedOutput{code, std::move(out), {}}; }

class LatencyOutput : public ::testing::TestWithParam<LatencyCase> {};
TEST_P(LatencyOutput, ParsesOnlyAnUnsigned32BitNumber) { EXPECT_EQ(latency_from(GetParam().query), GetParam().expected); }

// Blanks around the number and one leading plus are accepted. The largest value is 2^32 - 1 =
// 4294967295, and one more gives nullopt instead of wrapping to 0. Only ASCII digits count:
// \xD9\xA3 is the Arabic-Indic digit three. A nonzero exit code discards even a readable "23".
INSTANTIATE_TEST_SUITE_P(
    Cases, LatencyOutput,
    ::testing::Values(LatencyCase{"padded", exited(0, " 23\n"), 23U}, LatencyCase{"plus_sign", exited(0, "+5"), 5U},
                      LatencyCase{"zero", exited(0, "0"), 0U},
                      LatencyCase{"largest", exited(0, "4294967295"), 4294967295U},
                      LatencyCase{"leading_zeros", exited(0, "007"), 7U},
                      LatencyCase{"overflow", exited(0, "4294967296"), std::nullopt},
                      LatencyCase{"very_long", exited(0, "99999999999999999999999"), std::nullopt},
                      LatencyCase{"negative", exited(0, "-5"), std::nullopt},
                      LatencyCase{"sign_alone", exited(0, "+"), std::nullopt},
                      LatencyCase{"letters", exited(0, "abc"), std::nullopt},
                      LatencyCase{"decimal", exited(0, "2.5"), std::nullopt},
                      LatencyCase{"inner_space", exited(0, "2 3"), std::nullopt},
                      LatencyCase{"empty", exited(0, ""), std::nullopt},
                      LatencyCase{"non_ascii_digit", exited(0, "\xD9\xA3"), std::nullopt},
                      LatencyCase{"nonzero_exit", exited(1, "23"), std::nullopt},
                      LatencyCase{"start_failure", failure(StartFailure{2, "No such file or directory"}), std::nullopt}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

struct GpuCase {
    const char* label;
    CaptureResult query;
    const char* expected;
};

// Cases show by label in test output.
void PrintTo(const GpuCase& c, std::ostream* os) { *os << c.label; }

class GpuOutput : public ::testing::TestWithParam<GpuCase> {};
TEST_P(GpuOutput, TrimmedNameOrFallback) { EXPECT_EQ(gpu_name_from(GetParam().query), GetParam().expected); }

// Unlike latency, a name is kept whatever the exit code. Trimming covers the no-break space
// \xC2\xA0 as well as line ends, and a text left empty by it becomes "GPU". A byte that is not
// valid UTF-8 turns into U+FFFD, and the rest of the name stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, GpuOutput,
    ::testing::Values(GpuCase{"trimmed", exited(0, "\xC2\xA0NVIDIA GeForce RTX 3060 Ti\r\n"), "NVIDIA GeForce RTX 3060 Ti"},
                      GpuCase{"exit_code_ignored", exited(1, "AMD Radeon RX 7800 XT"), "AMD Radeon RX 7800 XT"},
                      GpuCase{"whitespace_only", exited(0, " \r\n\t"), "GPU"}, GpuCase{"nothing", exited(0, ""), "GPU"},
                      GpuCase{"invalid_bytes_kept_as_replacement", exited(0, "Carte\xE9"), "Carte\uFFFD"},
                      GpuCase{"start_failure", failure(StartFailure{2, "No such file or directory"}), "GPU"}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

}  // namespace
}  // namespace nerova
