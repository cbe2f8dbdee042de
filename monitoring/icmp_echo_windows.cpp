// clang-format off
// In this order: the ICMP helper's header expects the others first.
#include <windows.h>
#include <winternl.h>
#include <ipexport.h>
#include <icmpapi.h>
// clang-format on

#include <cstring>
#include <vector>

#include "monitoring/icmp_echo.h"

namespace nerova {

EchoOutcome icmp_echo(const std::string& ipv4_address, std::chrono::milliseconds timeout) {
    using Status = EchoOutcome::Status;
    const auto address = parse_ipv4(ipv4_address);
    if (!address) return {Status::NoReply, 0};
    IPAddr destination = 0;
    std::memcpy(&destination, address->data(), sizeof destination);

    const HANDLE icmp = IcmpCreateFile();
    if (icmp == INVALID_HANDLE_VALUE) return {Status::SocketUnavailable, 0};

    char payload[32] = "nerova latency probe";
    // Room for one reply, its echoed payload, an ICMP error and the I/O
    // status block the helper may write there.
    std::vector<unsigned char> replies(sizeof(ICMP_ECHO_REPLY) + sizeof payload + 8 + sizeof(IO_STATUS_BLOCK));
    const DWORD count =
        IcmpSendEcho2(icmp, nullptr, nullptr, nullptr, destination, payload, sizeof payload, nullptr, replies.data(),
                      static_cast<DWORD>(replies.size()), static_cast<DWORD>(timeout.count()));
    ICMP_ECHO_REPLY reply{};
    if (count > 0) std::memcpy(&reply, replies.data(), sizeof reply);
    IcmpCloseHandle(icmp);
    return echo_outcome_of_reply(count, reply.Status, reply.RoundTripTime);
}

}  // namespace nerova
