#pragma once
// The two expensive questions a snapshot asks the system: the graphics
// adapter's name and the network round-trip time. Each platform's probes
// ask in their own way and parse their own answers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/hidden_command_runner.h"

namespace nerova {

class SystemProbes {
public:
    virtual ~SystemProbes() = default;
    // The preferred display adapter's name; "GPU" when none can be found.
    virtual std::string gpu_name() = 0;
    // Whole milliseconds of one echo to the probe address; nothing when no
    // reply came or it could not be measured.
    virtual std::optional<std::uint32_t> latency_ms() = 0;
};

// This platform's probes (system_probes_linux.cpp / system_probes_windows.cpp).
std::unique_ptr<SystemProbes> make_system_probes(HiddenCommandRunner& runner);

}  // namespace nerova
