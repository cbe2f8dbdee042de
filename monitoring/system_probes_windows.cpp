#include "build_settings.h"
#include "monitoring/powershell_probes.h"

namespace nerova {

std::unique_ptr<SystemProbes> make_system_probes(HiddenCommandRunner& runner) {
    return std::make_unique<PowerShellProbes>(runner, build::kLatencyProbeAddress);
}

}  // namespace nerova
