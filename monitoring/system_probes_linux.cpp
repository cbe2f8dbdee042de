// The probes on Linux: the display adapters that lspci lists, and one ICMP
// echo (through the system's ping when unprivileged ICMP sockets are off).

#include <chrono>

#include "build_settings.h"
#include "monitoring/icmp_echo.h"
#include "monitoring/lspci_output.h"
#include "monitoring/ping_output.h"
#include "monitoring/probe_rules.h"
#include "monitoring/system_probes.h"

namespace nerova {
namespace {

class LinuxProbes final : public SystemProbes {
public:
    explicit LinuxProbes(HiddenCommandRunner& runner) : runner_(runner) {}

    std::string gpu_name() override {
        const auto listed = runner_.capture_hidden("lspci", {"-v"}, kQueryDeadline);
        if (!listed.ok()) return kGpuFallbackName;
        return adapter_name_or_fallback(preferred_adapter_name(parse_lspci_adapters(listed.value().stdout_bytes)));
    }

    std::optional<std::uint32_t> latency_ms() override {
        const std::string address = build::kLatencyProbeAddress;
        const EchoOutcome echo = icmp_echo(address, kEchoTimeout);
        if (echo.status == EchoOutcome::Status::Reply) return echo.round_trip_ms;
        if (echo.status == EchoOutcome::Status::NoReply) return std::nullopt;

        // No unprivileged ICMP socket here: the system's ping may hold the right.
        const auto pinged = runner_.capture_hidden("ping", {"-c", "1", "-n", "-W", "1", address}, kQueryDeadline);
        if (!pinged.ok() || pinged.value().exit_code != 0) return std::nullopt;
        return ping_round_trip_ms(pinged.value().stdout_bytes);
    }

private:
    HiddenCommandRunner& runner_;
};

}  // namespace

std::unique_ptr<SystemProbes> make_system_probes(HiddenCommandRunner& runner) {
    return std::make_unique<LinuxProbes>(runner);
}

}  // namespace nerova
