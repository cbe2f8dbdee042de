/*
 * Opens the two ends of the keeper's Unix socket and reads who is connected. Both listen_unix and
 * connect_unix turn the path into an address first, then own the descriptor through UniqueFd, so
 * an early return closes it. The uid from peer_uid is the input peer_allowed expects.
 */
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "keeper/common/unix_socket.h"

namespace nerova {
namespace {

Result<sockaddr_un> address_of(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // The path needs room for its final zero: with Linux's 108 bytes, 107 still fit and 108 are
    // refused, not cut short.
    if (text.size() >= sizeof(address.sun_path)) return failure("Chemin du gardien trop long : " + text);
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

std::string system_text(const char* what) { return std::string(what) + " : " + std::strerror(errno); }

}  // namespace

Result<UniqueFd> listen_unix(const std::filesystem::path& path) {
    const Result<sockaddr_un> address = address_of(path);
    if (!address.ok()) return failure(address.error());
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid()) return failure(system_text("Socket du gardien"));
    // Only the lock holder gets here: a file left at the path is a dead keeper's.
    ::unlink(path.c_str());
    // bind creates the socket file itself and fails if the path exists, hence the unlink before
    // it.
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
    // A missing file and a socket file without a listener both end here.
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address.value()), sizeof(sockaddr_un)) != 0)
        return failure(system_text("Gardien injoignable"));
    return fd;
}

std::optional<unsigned> peer_uid(int fd) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    // For a connected socket, these are the peer's credentials at the time of the connection. A
    // failure gives no uid, which peer_allowed refuses.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return std::nullopt;
    return credentials.uid;
}

}  // namespace nerova
