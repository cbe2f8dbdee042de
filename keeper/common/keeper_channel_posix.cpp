/*
 * Sends and receives over a socket without blocking in the calls themselves: when the socket is
 * not ready, poll does the waiting, bounded by the caller's deadline. Received bytes pass through
 * the caller's LineBuffer until it yields a line.
 */
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "keeper/common/keeper_channel.h"

namespace nerova {
namespace {

int remaining_ms(ChannelDeadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // poll takes a negative timeout as no limit, so a passed deadline must become 0, which only
    // looks once.
    return left < 0 ? 0 : static_cast<int>(left);
}

bool wait_for(int fd, short events, ChannelDeadline deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, remaining_ms(deadline));
        // A hang-up or socket error also counts as ready; the send or recv that follows reports
        // it.
        if (ready > 0) return true;
        // After a signal the loop recomputes the time left, so interruptions do not extend the
        // deadline.
        if (ready == 0 || errno != EINTR) return false;
    }
}

}  // namespace

ChannelHandle CloseChannelHandle::empty() { return -1; }
bool CloseChannelHandle::valid(ChannelHandle end) { return end >= 0; }
void CloseChannelHandle::close(ChannelHandle end) { ::close(static_cast<int>(end)); }

bool send_bytes(ChannelHandle end, const std::string& bytes, ChannelDeadline deadline) {
    const int fd = static_cast<int>(end);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Without MSG_NOSIGNAL, writing to a closed peer would raise SIGPIPE, which ends the
        // process by default.
        const ssize_t wrote = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (wrote > 0) {
            sent += static_cast<std::size_t>(wrote);
        } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait_for(fd, POLLOUT, deadline)) return false;
        } else if (wrote < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<std::string> receive_line(ChannelHandle end, LineBuffer& buffer, ChannelDeadline deadline) {
    const int fd = static_cast<int>(end);
    char chunk[4096];
    for (;;) {
        // Asked before the socket, since an earlier read may have brought in more than one line.
        if (std::optional<std::string> line = buffer.next_line()) return line;
        if (buffer.overflowed() || !wait_for(fd, POLLIN, deadline)) return std::nullopt;
        const ssize_t got = ::recv(fd, chunk, sizeof(chunk), MSG_DONTWAIT);
        if (got == 0) return std::nullopt;
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return std::nullopt;
        }
        buffer.append(std::string_view(chunk, static_cast<std::size_t>(got)));
    }
}

}  // namespace nerova
