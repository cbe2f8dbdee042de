/*
 * Checks that ping_round_trip_ms reads the time out of ping's printed text as whole milliseconds.
 * Each row pairs one text with the number expected, or with nullopt where no usable time is
 * printed, and a single comparison runs over the rows.
 */
#include "monitoring/ping_output.h"

#include <ostream>

#include <gtest/gtest.h>

namespace nerova {
namespace {

struct PingCase {
    const char* label;
    const char* output;
    std::optional<std::uint32_t> expected;
};

// Cases show by label in test output.
void PrintTo(const PingCase& c, std::ostream* os) { *os << c.label; }

class PingOutput : public ::testing::TestWithParam<PingCase> {};
TEST_P(PingOutput, WholeMillisecondsOfTheReply) {
    EXPECT_EQ(ping_round_trip_ms(GetParam().output), GetParam().expected);
}

// The fraction is cut, not rounded: 23.9 gives 23, and 0.045 gives 0. That 0 is a real reply and
// stays distinct from nullopt.
INSTANTIATE_TEST_SUITE_P(
    Cases, PingOutput,
    ::testing::Values(PingCase{"loopback",
                               "PING 127.0.0.1 (127.0.0.1) 56(84) bytes of data.\n64 bytes from 127.0.0.1: icmp_seq=1 "
                               "ttl=64 time=0.045 ms\n",
                               0U},
                      PingCase{"rounded_down", "64 bytes from 127.0.0.1: icmp_seq=1 ttl=57 time=23.9 ms\n", 23U},
                      PingCase{"whole", "64 bytes from 127.0.0.1: icmp_seq=1 ttl=57 time=112 ms\n", 112U},
                      PingCase{"no_reply", "1 packets transmitted, 0 received, 100% packet loss\n", std::nullopt},
                      PingCase{"garbled", "time=abc ms", std::nullopt}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

}  // namespace
}  // namespace nerova
