#pragma once
// The two expensive questions a snapshot asks the system: the graphics
// adapter's name and the network round-trip time. Each answers as a
// program would: an exit code and the text it printed (or a start failure);
// probe_rules.h turns that into a value.

#include <memory>

#include "base/hidden_command_runner.h"

namespace nerova {

using CaptureResult = Result<CapturedOutput, StartFailure>;

class MonitoringProbes {
public:
    virtual ~MonitoringProbes() = default;
    // Prints the preferred display adapter's name, or nothing.
    virtual CaptureResult gpu_query() = 0;
    // Exit 0 and the round trip in whole milliseconds, or a failure.
    virtual CaptureResult latency_query() = 0;
};

// This platform's probes (system_probes_linux.cpp / system_probes_windows.cpp).
std::unique_ptr<MonitoringProbes> make_system_probes(HiddenCommandRunner& runner);

}  // namespace nerova
