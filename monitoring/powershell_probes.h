#pragma once
// The two probes as Windows runs them: PowerShell queries of the CIM
// classes Win32_VideoController and Win32_PingStatus.

#include <string>

#include "monitoring/system_probes.h"

namespace nerova {

std::string gpu_query_script();
std::string ping_query_script(const std::string& address);

class PowerShellProbes final : public MonitoringProbes {
public:
    PowerShellProbes(HiddenCommandRunner& runner, std::string address) : runner_(runner), address_(std::move(address)) {}
    CaptureResult gpu_query() override;
    CaptureResult latency_query() override;

private:
    HiddenCommandRunner& runner_;
    std::string address_;
};

}  // namespace nerova
