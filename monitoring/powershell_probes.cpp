#include "monitoring/powershell_probes.h"

namespace nerova {

std::string gpu_query_script() {
    return "$g=Get-CimInstance Win32_VideoController | Select-Object Name,AdapterRAM,PNPDeviceID; "
           "$ded=$g | Where-Object { $_.Name -match 'NVIDIA|GeForce|RTX|GTX|Radeon RX|Radeon Pro|Intel Arc' } | "
           "Sort-Object AdapterRAM -Descending | Select-Object -First 1; "
           "if(-not $ded){$ded=$g | Sort-Object AdapterRAM -Descending | Select-Object -First 1}; "
           "if($ded){Write-Output $ded.Name}";
}

std::string ping_query_script(const std::string& address) {
    return "$r=Get-CimInstance Win32_PingStatus -Filter \"Address='" + address +
           "'\" -ErrorAction SilentlyContinue; "
           "if($r -and $r.StatusCode -eq 0 -and $null -ne $r.ResponseTime){[Console]::Write($r.ResponseTime)}";
}

CaptureResult PowerShellProbes::gpu_query() {
    return runner_.capture_hidden("powershell", {"-NoProfile", "-Command", gpu_query_script()});
}

CaptureResult PowerShellProbes::latency_query() {
    return runner_.capture_hidden("powershell", {"-NoProfile", "-Command", ping_query_script(address_)});
}

}  // namespace nerova
