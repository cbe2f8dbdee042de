/*
 * Pins the PowerShell text used to ask for the graphics card and the ping time, and the way it is
 * started. The script builders are checked as plain strings; a ScriptedRunner then records the
 * requests that PowerShellProbes makes, in call order.
 */
#include "monitoring/powershell_probes.h"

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
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(script.rfind("$g=Get-CimInstance Win32_VideoController | Select-Object Name,AdapterRAM,PNPDeviceID; ", 0), 0U);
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
    (void)probes.gpu_query();
    (void)probes.latency_query();
    // PowerShell takes what follows -Command as script text, so the options have to stand before
    // it.
    EXPECT_EQ(runner.requests,
              (std::vector<RunnerRequest>{{"powershell", {"-NoProfile", "-Command", gpu_query_script()}, true},
                                          {"powershell", {"-NoProfile", "-Command", ping_query_script("127.0.0.1")}, true}}));
}

}  // namespace
}  // namespace nerova
