/*
 * Asks PowerShell for the adapter name through the hidden runner, and takes the latency from the
 * echo function given at construction.
 */
#include "monitoring/windows_probes.h"

#include "monitoring/probe_rules.h"

namespace nerova {

// Among adapters whose name matches the listed families, the one with the most AdapterRAM wins;
// only without a match are all adapters compared. With no adapter the script prints nothing, which
// gpu_name turns into the fallback.
std::string gpu_query_script() {
    // PowerShell writes a pipe in the OEM code page: "Radeon™" and accented
    // names reach us whole only in UTF-8.
    return "[Console]::OutputEncoding=[System.Text.Encoding]::UTF8; "
           "$g=Get-CimInstance Win32_VideoController | Select-Object Name,AdapterRAM,PNPDeviceID; "
           "$ded=$g | Where-Object { $_.Name -match 'NVIDIA|GeForce|RTX|GTX|Radeon RX|Radeon Pro|Intel Arc' } | "
           "Sort-Object AdapterRAM -Descending | Select-Object -First 1; "
           "if(-not $ded){$ded=$g | Sort-Object AdapterRAM -Descending | Select-Object -First 1}; "
           "if($ded){Write-Output $ded.Name}";
}

std::string WindowsProbes::gpu_name() {
    const auto query =
        runner_.capture_hidden("powershell", {"-NoProfile", "-Command", gpu_query_script()}, kQueryDeadline);
    if (!query.ok()) return kGpuFallbackName;
    return adapter_name_or_fallback(query.value().stdout_bytes);
}

std::optional<std::uint32_t> WindowsProbes::latency_ms() {
    const EchoOutcome echo = echo_(address_, kEchoTimeout);
    // Every status but a reply looks the same to the caller; no ping command is tried.
    if (echo.status != EchoOutcome::Status::Reply) return std::nullopt;
    return echo.round_trip_ms;
}

}  // namespace nerova
