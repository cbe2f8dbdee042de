/*
 * Finds the graphics adapter's name and the ping latency by running short PowerShell scripts and
 * reading what they print. Each probe builds its script, runs it through runner_ with the deadline
 * kQueryDeadline, and falls back to a fixed name or nullopt when the run fails.
 */
#include "monitoring/powershell_probes.h"

#include "base/unicode_text.h"
#include "monitoring/probe_rules.h"

namespace nerova {

std::string gpu_query_script() {
    // The second choice runs only when no name matched the pattern; with no adapter at all nothing
    // is printed.
    return "$g=Get-CimInstance Win32_VideoController | Select-Object Name,AdapterRAM,PNPDeviceID; "
           "$ded=$g | Where-Object { $_.Name -match 'NVIDIA|GeForce|RTX|GTX|Radeon RX|Radeon Pro|Intel Arc' } | "
           "Sort-Object AdapterRAM -Descending | Select-Object -First 1; "
           "if(-not $ded){$ded=$g | Sort-Object AdapterRAM -Descending | Select-Object -First 1}; "
           "if($ded){Write-Output $ded.Name}";
}

std::string ping_query_script(const std::string& address) {
    // The script prints nothing unless the reply's status is 0, and empty output then parses to
    // nullopt.
    return "$r=Get-CimInstance Win32_PingStatus -Filter \"Address='" + address +
           "'\" -ErrorAction SilentlyContinue; "
           "if($r -and $r.StatusCode -eq 0 -and $null -ne $r.ResponseTime){[Console]::Write($r.ResponseTime)}";
}

std::optional<std::uint32_t> parse_unsigned32(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checking after every digit keeps value below 2^32 before the next multiplication, so 64
        // bits cannot overflow.
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::string PowerShellProbes::gpu_name() {
    const auto query =
        runner_.capture_hidden("powershell", {"-NoProfile", "-Command", gpu_query_script()}, kQueryDeadline);
    if (!query.ok()) return kGpuFallbackName;
    return adapter_name_or_fallback(query.value().stdout_bytes);
}

std::optional<std::uint32_t> PowerShellProbes::latency_ms() {
    const auto query =
        runner_.capture_hidden("powershell", {"-NoProfile", "-Command", ping_query_script(address_)}, kQueryDeadline);
    if (!query.ok() || query.value().exit_code != 0) return std::nullopt;
    return parse_unsigned32(trim_unicode_whitespace(lossy_text(query.value().stdout_bytes)));
}

}  // namespace nerova
