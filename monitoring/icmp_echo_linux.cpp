/*
 * Sends one echo request through a datagram ICMP socket and waits for its answer until a deadline
 * counted from just before the send. Packets that don't match are skipped without renewing that
 * time. An unavailable socket is reported apart from a missing reply, so a caller can tell that no
 * probe was sent.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "base/unique_fd.h"
#include "monitoring/icmp_echo.h"

namespace nerova {

EchoOutcome icmp_echo(const std::string& ipv4_address, std::chrono::milliseconds timeout) {
    using Status = EchoOutcome::Status;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (::inet_pton(AF_INET, ipv4_address.c_str(), &target.sin_addr) != 1) return {Status::NoReply, 0};

    UniqueFd socket_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (!socket_fd.valid()) return {Status::SocketUnavailable, 0};

    // The kernel fills in the identifier and the checksum of a ping socket.
    constexpr std::uint16_t kSequence = 1;
    // The 32 bytes after the header are the payload and stay zero.
    std::array<unsigned char, sizeof(icmphdr) + 32> request{};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.sequence = htons(kSequence);
    std::memcpy(request.data(), &header, sizeof header);

    const auto sent_at = std::chrono::steady_clock::now();
    if (::sendto(socket_fd.get(), request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&target),
                 sizeof target) < 0) {
        return {Status::NoReply, 0};
    }
    const auto deadline = sent_at + timeout;
    std::array<unsigned char, 1500> reply{};
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The time left is cut to whole milliseconds, so less than one counts as expired; this
        // also keeps a negative timeout, an endless wait, away from poll.
        if (left.count() <= 0) return {Status::NoReply, 0};
        pollfd watched{socket_fd.get(), POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return {Status::NoReply, 0};
        const ssize_t got = ::recv(socket_fd.get(), reply.data(), reply.size(), 0);
        // On this kind of socket Linux delivers the ICMP header first, without the IP header, so
        // anything shorter can't be an answer.
        if (got < static_cast<ssize_t>(sizeof(icmphdr))) continue;
        icmphdr answer{};
        std::memcpy(&answer, reply.data(), sizeof answer);
        if (answer.type != ICMP_ECHOREPLY || ntohs(answer.un.echo.sequence) != kSequence) continue;
        const auto elapsed = std::chrono::steady_clock::now() - sent_at;
        // Rounded down: a reply after 0.7 ms gives 0 with status Reply, so the status, not the
        // time, tells success.
        return {Status::Reply,
                static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count())};
    }
}

}  // namespace nerova
