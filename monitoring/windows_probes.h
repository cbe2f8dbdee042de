#pragma once
// The two probes as Windows runs them: a PowerShell query of the CIM class
// Win32_VideoController for the adapter's name, once per process, and one
// ICMP echo for the latency (no process started every 15 seconds).
// Portable, so every system tests it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "monitoring/icmp_echo.h"
#include "monitoring/system_probes.h"

namespace nerova {

std::string gpu_query_script();

class WindowsProbes final : public SystemProbes {
public:
    using Echo = std::function<EchoOutcome(const std::string& address, std::chrono::milliseconds timeout)>;

    WindowsProbes(HiddenCommandRunner& runner, std::string address, Echo echo)
        : runner_(runner), address_(std::move(address)), echo_(std::move(echo)) {}
    // The trimmed output; "GPU" when PowerShell could not start or printed
    // nothing. The exit code is not looked at.
    std::string gpu_name() override;
    // Whole milliseconds of a reply; nothing when no reply came in time or
    // ICMP is unavailable.
    std::optional<std::uint32_t> latency_ms() override;

private:
    HiddenCommandRunner& runner_;
    std::string address_;
    Echo echo_;
};

}  // namespace nerova
