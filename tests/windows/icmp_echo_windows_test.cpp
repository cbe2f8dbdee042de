#include <gtest/gtest.h>

#include "base/hidden_command_runner.h"
#include "build_settings.h"
#include "monitoring/icmp_echo.h"
#include "monitoring/system_probes.h"

namespace nerova {
namespace {

// Loopback may answer or not under wine; either way the call comes back
// with one of its outcomes and the handle is closed.
TEST(WindowsIcmpEcho, LoopbackAnswersOrNotWithoutFailing) {
    const EchoOutcome echo = icmp_echo("127.0.0.1", kEchoTimeout);
    EXPECT_TRUE(echo.status == EchoOutcome::Status::Reply || echo.status == EchoOutcome::Status::NoReply)
        << static_cast<int>(echo.status);
    if (echo.status == EchoOutcome::Status::Reply) {
        EXPECT_LE(echo.round_trip_ms, 1000U);
    }
}

TEST(WindowsIcmpEcho, AddressThatIsNoIpv4SendsNothing) {
    EXPECT_EQ(icmp_echo("localhost", kEchoTimeout), (EchoOutcome{EchoOutcome::Status::NoReply, 0}));
}

// The probes of this build echo loopback only, and answer in time.
TEST(WindowsIcmpEcho, SystemProbesLatencyIsWithinTheTimeout) {
    EXPECT_STREQ(build::kLatencyProbeAddress, "127.0.0.1");
    auto probes = make_system_probes(system_runner());
    const auto latency = probes->latency_ms();
    if (latency) {
        EXPECT_LE(*latency, 1000U);
    }
}

}  // namespace
}  // namespace nerova
