#include "monitoring/powershell_probes.h"

#include <ostream>

#include <gtest/gtest.h>

#include "scripted_runner.h"

namespace nerova {
namespace {

using testing_support::RunnerRequest;
using testing_support::ScriptedRunner;

TEST(PowerShellProbes, GpuScriptIsTheOneLineQuery) {
    const std::string script = gpu_query_script();
    EXPECT_EQ(script.size(), 365U);
    EXPECT_EQ(script.find('\n'), std::string::npos);
    EXPECT_EQ(script.rfind("$g=Get-CimInstance Win32_VideoController | Select-Object Name,AdapterRAM,PNPDeviceID; ", 0),
              0U);
    EXPECT_NE(script.find("-match 'NVIDIA|GeForce|RTX|GTX|Radeon RX|Radeon Pro|Intel Arc' }"), std::string::npos);
    EXPECT_EQ(script.substr(script.size() - 32), "if($ded){Write-Output $ded.Name}");
}

TEST(PowerShellProbes, PingScriptQuotesTheAddress) {
    EXPECT_EQ(ping_query_script("127.0.0.1"),
              "$r=Get-CimInstance Win32_PingStatus -Filter \"Address='127.0.0.1'\" -ErrorAction SilentlyContinue; "
              "if($r -and $r.StatusCode -eq 0 -and $null -ne $r.ResponseTime){[Console]::Write($r.ResponseTime)}");
}

TEST(PowerShellProbes, StartPowershellHiddenWithTheScriptLast) {
    ScriptedRunner runner;
    PowerShellProbes probes(runner, "127.0.0.1");
    (void)probes.gpu_name();
    (void)probes.latency_ms();
    EXPECT_EQ(runner.requests, (std::vector<RunnerRequest>{
                                   {"powershell", {"-NoProfile", "-Command", gpu_query_script()}, true},
                                   {"powershell", {"-NoProfile", "-Command", ping_query_script("127.0.0.1")}, true}}));
}

// What PowerShell did: exited with `code` after printing `out`, or never started.
struct Answer {
    bool started = true;
    std::uint32_t code = 0;
    std::string out;
};

Answer exited(std::uint32_t code, std::string out) { return {true, code, std::move(out)}; }
const Answer kNotStarted{false, 0, {}};

void script(ScriptedRunner& runner, const Answer& answer) {
    if (answer.started)
        runner.will_exit(answer.code, answer.out);
    else
        runner.will_fail_to_start(2, "No such file or directory");
}

struct LatencyCase {
    const char* label;
    Answer query;
    std::optional<std::uint32_t> expected;
};

// Cases show by label in test output.
void PrintTo(const LatencyCase& c, std::ostream* os) { *os << c.label; }

class LatencyOutput : public ::testing::TestWithParam<LatencyCase> {};
TEST_P(LatencyOutput, ParsesOnlyAnUnsigned32BitNumber) {
    ScriptedRunner runner;
    script(runner, GetParam().query);
    EXPECT_EQ(PowerShellProbes(runner, "127.0.0.1").latency_ms(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LatencyOutput,
                         ::testing::Values(LatencyCase{"padded", exited(0, " 23\n"), 23U},
                                           LatencyCase{"plus_sign", exited(0, "+5"), 5U},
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
                                           LatencyCase{"start_failure", kNotStarted, std::nullopt}),
                         [](const auto& test_case) { return std::string(test_case.param.label); });

struct GpuCase {
    const char* label;
    Answer query;
    const char* expected;
};

// Cases show by label in test output.
void PrintTo(const GpuCase& c, std::ostream* os) { *os << c.label; }

class GpuOutput : public ::testing::TestWithParam<GpuCase> {};
TEST_P(GpuOutput, TrimmedNameOrFallback) {
    ScriptedRunner runner;
    script(runner, GetParam().query);
    EXPECT_EQ(PowerShellProbes(runner, "127.0.0.1").gpu_name(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GpuOutput,
    ::testing::Values(GpuCase{"trimmed", exited(0, "\xC2\xA0NVIDIA GeForce RTX 3060 Ti\r\n"),
                              "NVIDIA GeForce RTX 3060 Ti"},
                      GpuCase{"exit_code_ignored", exited(1, "AMD Radeon RX 7800 XT"), "AMD Radeon RX 7800 XT"},
                      GpuCase{"whitespace_only", exited(0, " \r\n\t"), "GPU"}, GpuCase{"nothing", exited(0, ""), "GPU"},
                      GpuCase{"invalid_bytes_kept_as_replacement", exited(0, "Carte\xE9"), "Carte\uFFFD"},
                      GpuCase{"start_failure", kNotStarted, "GPU"}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

}  // namespace
}  // namespace nerova
