/*
 * Opens the listening and connecting ends of a local stream socket and moves text lines over it
 * under a deadline. Both openers build their address through address_of and hand back an owned
 * descriptor, which closes itself on each error path. send_all and receive_line try the socket
 * first without blocking and go to wait_for only when it has no room or no complete line is at
 * hand. The deadline is a fixed point in time, so retries and partial transfers share one budget.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "keeper/unix_socket.h"

namespace nerova {
namespace {

Result<sockaddr_un> address_of(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // The terminating zero must fit too: sun_path holds 108 bytes on Linux, so a path of 107 is
    // the longest accepted.
    if (text.size() >= sizeof(address.sun_path)) return failure("Chemin du gardien trop long : " + text);
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

std::string system_text(const char* what) { return std::string(what) + " : " + std::strerror(errno); }

int remaining_ms(SocketDeadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // poll takes a negative timeout as "wait forever", so a deadline already past must become 0,
    // which only checks the current state.
    return left < 0 ? 0 : static_cast<int>(left);
}

bool wait_for(int fd, short events, SocketDeadline deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, remaining_ms(deadline));
        // An error or a hang-up also makes poll return above 0; the send or recv that follows
        // tells it apart from real readiness.
        if (ready > 0) return true;
        // A signal restarts the wait with the time left worked out afresh, so interruptions don't
        // extend the deadline.
        if (ready == 0 || errno != EINTR) return false;
    }
}

}  // namespace

Result<UniqueFd> listen_unix(const std::filesystem::path& path) {
    const Result<sockaddr_un> address = address_of(path);
    if (!address.ok()) return failure(address.error());
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid()) return failure(system_text("Socket du gardien"));
    // Only the lock holder gets here: a file left at the path is a dead keeper's.
    ::unlink(path.c_str());
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address.value()), sizeof(sockaddr_un)) != 0 ||
        ::listen(fd.get(), 16) != 0)
        return failure(system_text("Écoute du gardien"));
    ::chmod(path.c_str(), 0600);
    return fd;
}

Result<UniqueFd> connect_unix(const std::filesystem::path& path) {
    const Result<sockaddr_un> address = address_of(path);
    if (!address.ok()) return failure(address.error());
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid()) return failure(system_text("Socket du gardien"));
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address.value()), sizeof(sockaddr_un)) != 0)
        return failure(system_text("Gardien injoignable"));
    return fd;
}

std::optional<unsigned> peer_uid(int fd) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return std::nullopt;
    return credentials.uid;
}

bool send_all(int fd, const std::string& bytes, SocketDeadline deadline) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_DONTWAIT keeps the deadline in force on the blocking sockets of connect_unix, and
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
        // process.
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

std::optional<std::string> receive_line(int fd, LineBuffer& buffer, SocketDeadline deadline) {
    char chunk[4096];
    for (;;) {
        // One recv can bring several lines: those left in the buffer are handed out first, without
        // touching the socket or the deadline.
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
