#pragma once
// One ICMP echo through an unprivileged ICMP socket. Linux builds only
// (icmp_echo_linux.cpp).

#include <chrono>
#include <cstdint>
#include <string>

namespace nerova {

struct EchoOutcome {
    enum class Status { SocketUnavailable, NoReply, Reply };
    Status status = Status::NoReply;
    std::uint32_t round_trip_ms = 0;
};

EchoOutcome icmp_echo(const std::string& ipv4_address, std::chrono::milliseconds timeout);

}  // namespace nerova
