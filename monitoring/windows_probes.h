#pragma once
// The two probes as Windows runs them: PowerShell queries of the CIM
// classes Win32_VideoController and Win32_PingStatus, and how their output
// is read. Portable, so every system tests it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "monitoring/system_probes.h"

namespace nerova {

std::string gpu_query_script();
std::string ping_query_script(const std::string& address);

// An optional "+" and ASCII digits only, no overflow of 32 bits.
std::optional<std::uint32_t> parse_unsigned32(std::string_view text);

class PowerShellProbes final : public SystemProbes {
public:
    PowerShellProbes(HiddenCommandRunner& runner, std::string address)
        : runner_(runner), address_(std::move(address)) {}
    // The trimmed output; "GPU" when PowerShell could not start or printed
    // nothing. The exit code is not looked at.
    std::string gpu_name() override;
    // A value only for exit code 0 and a trimmed output that is a number.
    std::optional<std::uint32_t> latency_ms() override;

private:
    HiddenCommandRunner& runner_;
    std::string address_;
};

}  // namespace nerova
