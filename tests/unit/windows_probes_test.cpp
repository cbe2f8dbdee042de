/*
 * Runs WindowsProbes against a scripted runner and a fake echo, so the results do not depend on
 * the machine's graphics card or network. gpu_name takes its text from the runner and falls back
 * to GPU, while latency_ms takes its number from the echo or gives nothing. The query script is
 * checked as text, without being run.
 */
#include "monitoring/windows_probes.h"

#include <chrono>
#include <ostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scripted_runner.h"

namespace nerova {
namespace {

using testing_support::RunnerRequest;
using testing_support::ScriptedRunner;

// Pins the script by its length, its beginning, its filter and its last 32 characters, so a change
// to the script needs the numbers here changed with it. Calling rfind with position 0 tests the
// beginning only.
TEST(WindowsProbes, GpuScriptIsTheOneLineQuery) {
    const std::string script = gpu_query_script();
    EXPECT_EQ(script.size(), 421U);
    EXPECT_EQ(script.find('\n'), std::string::npos);
    EXPECT_EQ(script.rfind(
                  "[Console]::OutputEncoding=[System.Text.Encoding]::UTF8; $g=Get-CimInstance Win32_VideoController | "
                  "Select-Object Name,AdapterRAM,PNPDeviceID; ",
                  0),
              0U);
    EXPECT_NE(script.find("-match 'NVIDIA|GeForce|RTX|GTX|Radeon RX|Radeon Pro|Intel Arc' }"), std::string::npos);
    EXPECT_EQ(script.substr(script.size() - 32), "if($ded){Write-Output $ded.Name}");
}

// The probes as the tests build them: the echo answers `outcome` and
// records the address and timeout it was asked for.
struct ProbesWithEcho {
    ScriptedRunner runner;
    EchoOutcome outcome{EchoOutcome::Status::Reply, 23};
    std::vector<std::pair<std::string, std::chrono::milliseconds>> echoes;
    // This member stands last because it is built from runner, which must exist first. The lambda
    // holds this, so the struct must not be copied or moved: the new object's probes would go on
    // recording into the old one.
    WindowsProbes probes{runner, "127.0.0.1", [this](const std::string& address, std::chrono::milliseconds timeout) {
                             echoes.emplace_back(address, timeout);
                             return outcome;
                         }};
};

TEST(WindowsProbes, GpuStartsPowershellHiddenLatencyStartsNothing) {
    ProbesWithEcho f;
    (void)f.probes.gpu_name();
    (void)f.probes.latency_ms();
    EXPECT_EQ(f.runner.requests,
              (std::vector<RunnerRequest>{{"powershell", {"-NoProfile", "-Command", gpu_query_script()}, true}}));
    EXPECT_EQ(f.echoes.size(), 1U);
    EXPECT_EQ(f.echoes.at(0).first, "127.0.0.1");
    EXPECT_EQ(f.echoes.at(0).second, std::chrono::milliseconds(1000));
}

// A reply after 0 ms is a real value and must come back as 0, while both statuses without a reply
// give nullopt, although their number is 0 too.
TEST(WindowsProbes, LatencyIsTheReplyOrNothing) {
    const struct {
        EchoOutcome echo;
        std::optional<std::uint32_t> expected;
    } cases[] = {
        {{EchoOutcome::Status::Reply, 23}, 23U},
        {{EchoOutcome::Status::Reply, 0}, 0U},
        {{EchoOutcome::Status::NoReply, 0}, std::nullopt},
        {{EchoOutcome::Status::SocketUnavailable, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        ProbesWithEcho f;
        f.outcome = c.echo;
        EXPECT_EQ(f.probes.latency_ms(), c.expected) << static_cast<int>(c.echo.status);
    }
}

// What PowerShell did: exited with `code` after printing `out`, or never started.
struct Answer {
    bool started = true;
    std::uint32_t code = 0;
    std::string out;
};

Answer exited(std::uint32_t code, std::string out) { return {true, code, std::move(out)}; }
// The code and text here are not used: with started false, script reports error 2 with its own
// message.
const Answer kNotStarted{false, 0, {}};

// Prepares the runner's next answer, so it has to come before the probe is called.
void script(ScriptedRunner& runner, const Answer& answer) {
    if (answer.started)
        runner.will_exit(answer.code, answer.out);
    else
        runner.will_fail_to_start(2, "No such file or directory");
}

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
    const auto no_echo = [](const std::string&, std::chrono::milliseconds) { return EchoOutcome{}; };
    EXPECT_EQ(WindowsProbes(runner, "127.0.0.1", no_echo).gpu_name(), GetParam().expected);
}

// The exit code does not decide: a name printed with exit code 1 still counts. Output that trims
// to nothing gives GPU, as a failed start does, and the invalid byte E9 turns into U+FFFD without
// losing the rest of the name.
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
