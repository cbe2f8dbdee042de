#include <chrono>

#include "build_settings.h"
#include "monitoring/icmp_echo.h"
#include "monitoring/linux_probe_parse.h"
#include "monitoring/system_probes.h"

namespace nerova {
namespace {

// Windows' ping status class gives up after about a second, too.
constexpr std::chrono::milliseconds kEchoTimeout{1000};

CaptureResult printed(std::uint32_t exit_code, std::string text) { return CapturedOutput{exit_code, std::move(text), {}}; }

class LinuxProbes final : public MonitoringProbes {
public:
    explicit LinuxProbes(HiddenCommandRunner& runner) : runner_(runner) {}

    CaptureResult gpu_query() override {
        CaptureResult listed = runner_.capture_hidden("lspci", {"-v"});
        if (!listed.ok()) return listed;
        const CapturedOutput* output = &listed.value();
        return printed(output->exit_code, preferred_adapter_name(parse_lspci_adapters(output->stdout_bytes)));
    }

    CaptureResult latency_query() override {
        const std::string address = build::kLatencyProbeAddress;
        EchoOutcome echo = icmp_echo(address, kEchoTimeout);
        if (echo.status == EchoOutcome::Status::Reply) return printed(0, std::to_string(echo.round_trip_ms));
        if (echo.status == EchoOutcome::Status::NoReply) return printed(1, {});

        // No unprivileged ICMP socket here: the system's ping may hold the right.
        CaptureResult pinged = runner_.capture_hidden("ping", {"-c", "1", "-n", "-W", "1", address});
        if (!pinged.ok()) return pinged;
        const CapturedOutput* output = &pinged.value();
        if (output->exit_code != 0) return printed(output->exit_code, {});
        auto millis = ping_round_trip_ms(output->stdout_bytes);
        return millis ? printed(0, std::to_string(*millis)) : printed(1, {});
    }

private:
    HiddenCommandRunner& runner_;
};

}  // namespace

std::unique_ptr<MonitoringProbes> make_system_probes(HiddenCommandRunner& runner) {
    return std::make_unique<LinuxProbes>(runner);
}

}  // namespace nerova
