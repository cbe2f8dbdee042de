/*
 * Checks two pure rules of the echo code without sending anything: which texts count as an IPv4
 * address, and which combinations of reply count, status and round-trip time count as a reply.
 */
#include <gtest/gtest.h>

#include "monitoring/icmp_echo.h"

namespace nerova {
namespace {

using Bytes = std::array<std::uint8_t, 4>;

// Exactly four decimal parts from 0 to 255 are accepted. Leading zeros, signs, surrounding spaces
// and host names are refused rather than tidied up.
TEST(ParseIpv4, DottedQuadsOnly) {
    const struct {
        const char* text;
        std::optional<Bytes> expected;
    } cases[] = {
        {"127.0.0.1", Bytes{127, 0, 0, 1}},
        {"255.255.255.255", Bytes{255, 255, 255, 255}},
        {"0.0.0.0", Bytes{0, 0, 0, 0}},
        {"127.1.2.3", Bytes{127, 1, 2, 3}},
        {"256.0.0.1", std::nullopt},
        {"127.0.0", std::nullopt},
        {"127.0.0.1.", std::nullopt},
        {"127.0.0.1.5", std::nullopt},
        {"127..0.1", std::nullopt},
        {".127.0.0.1", std::nullopt},
        {"127.0.0.01", std::nullopt},
        {"1270.0.0.1", std::nullopt},
        {" 127.0.0.1", std::nullopt},
        {"127.0.0.1 ", std::nullopt},
        {"127.0.0.-1", std::nullopt},
        {"localhost", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_ipv4(c.text), c.expected) << '"' << c.text << '"';
}

TEST(EchoOutcomeOfReply, OnlyACountedSuccessfulReplyIsAReply) {
    using Status = EchoOutcome::Status;
    // A reply needs a count of at least one and status 0. A round trip of 0 ms is still a reply,
    // whereas a failed echo drops its time: 23 ms with no reply becomes 0.
    const struct {
        std::uint32_t replies, status, round_trip_ms;
        EchoOutcome expected;
    } cases[] = {
        {1, 0, 23, {Status::Reply, 23}},     {1, 0, 0, {Status::Reply, 0}},        {2, 0, 7, {Status::Reply, 7}},
        {0, 0, 23, {Status::NoReply, 0}},    {1, 11010, 23, {Status::NoReply, 0}},  // request timed out
        {1, 11003, 0, {Status::NoReply, 0}},                                        // host unreachable
    };
    for (const auto& c : cases) {
        EXPECT_EQ(echo_outcome_of_reply(c.replies, c.status, c.round_trip_ms), c.expected)
            << c.replies << ' ' << c.status << ' ' << c.round_trip_ms;
    }
}

}  // namespace
}  // namespace nerova
