#pragma once
// One ICMP echo without administrator or root rights: an unprivileged ICMP
// socket on Linux (icmp_echo_linux.cpp), the system's ICMP helper on Windows
// (icmp_echo_windows.cpp). The rules below are portable so every system tests them.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nerova {

struct EchoOutcome {
    enum class Status { SocketUnavailable, NoReply, Reply };
    Status status = Status::NoReply;
    std::uint32_t round_trip_ms = 0;

    bool operator==(const EchoOutcome&) const = default;
};

// Windows' ping status class gives up after about a second; so does the probe.
inline constexpr std::chrono::milliseconds kEchoTimeout{1000};

EchoOutcome icmp_echo(const std::string& ipv4_address, std::chrono::milliseconds timeout);

// The four bytes of a dotted-quad IPv4 address (decimal parts 0-255, no
// leading zeros, nothing around it), in network order.
std::optional<std::array<std::uint8_t, 4>> parse_ipv4(std::string_view text);

// What the Windows helper's answer means: a reply only when it counted one
// and that reply's status is success (0).
EchoOutcome echo_outcome_of_reply(std::uint32_t replies, std::uint32_t status, std::uint32_t round_trip_ms);

}  // namespace nerova
