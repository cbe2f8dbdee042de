/*
 * Checks the graphics card name and the latency probe on Linux, both with fake tools and with
 * none. The fixture changes PATH before it makes the probes, so the commands they run are the fake
 * ones, and environment variables tell the fake ping where to record its arguments or to lose the
 * packet.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "base/hidden_command_runner.h"
#include "build_settings.h"
#include "monitoring/system_probes.h"
#include "path_prefix.h"

namespace nerova {
namespace {

// Creating the socket is the whole check, as the kernel refuses it to groups outside its permitted
// range; nothing is sent.
bool unprivileged_icmp_available() {
    int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

class LinuxProbes : public ::testing::Test {
protected:
    // Must stay above probes_: members are built in this order, so PATH is ready first.
    testing_support::PathPrefix path_{NEROVA_RUNNER_PROGRAMS_DIR};
    std::unique_ptr<SystemProbes> probes_ = make_system_probes(system_runner());
};

TEST_F(LinuxProbes, GpuNameIsThePreferredAdapterThatLspciLists) {
    EXPECT_EQ(probes_->gpu_name(), "NVIDIA Corporation GA106 [GeForce RTX 3060]");
}

TEST_F(LinuxProbes, PingFallbackGivesWholeMillisecondsOrNothing) {
    if (unprivileged_icmp_available()) GTEST_SKIP() << "ICMP sockets are allowed here; ping is not used";
    const std::string args_file = ::testing::TempDir() + "nerova-ping-args";
    ::setenv("NEROVA_FAKE_PING_ARGS", args_file.c_str(), 1);
    EXPECT_EQ(probes_->latency_ms(), 23U);
    std::ifstream recorded(args_file);
    std::stringstream args;
    args << recorded.rdbuf();
    // One argument per line: a single numeric ping that waits at most one second.
    EXPECT_EQ(args.str(), std::string("-c\n1\n-n\n-W\n1\n") + build::kLatencyProbeAddress + "\n");

    ::setenv("NEROVA_FAKE_PING_LOST", "1", 1);
    EXPECT_EQ(probes_->latency_ms(), std::nullopt);
    ::unsetenv("NEROVA_FAKE_PING_LOST");
    ::unsetenv("NEROVA_FAKE_PING_ARGS");
    std::remove(args_file.c_str());
}

TEST(LinuxProbesWithoutTools, MissingToolsGiveTheFallbacks) {
    testing_support::ScopedPath nothing_found("/nonexistent-nerova-folder");
    auto probes = make_system_probes(system_runner());
    EXPECT_EQ(probes->gpu_name(), "GPU");
    // Where ICMP sockets are allowed, latency does not depend on ping, so no result can be
    // foretold.
    if (!unprivileged_icmp_available()) {
        EXPECT_EQ(probes->latency_ms(), std::nullopt);
    }
}

}  // namespace
}  // namespace nerova
