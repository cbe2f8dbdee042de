/*
 * Builds the Windows probes around icmp_echo; they keep the runner by reference, so it must
 * outlive them.
 */
#include "build_settings.h"
#include "monitoring/icmp_echo.h"
#include "monitoring/windows_probes.h"

namespace nerova {

std::unique_ptr<SystemProbes> make_system_probes(HiddenCommandRunner& runner) {
    return std::make_unique<WindowsProbes>(runner, build::kLatencyProbeAddress, icmp_echo);
}

}  // namespace nerova
