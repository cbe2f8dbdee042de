#pragma once
// The keeper's Unix socket, both ends (unix_socket_posix.cpp). POSIX builds only.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "base/result.h"
#include "base/unique_fd.h"
#include "keeper/line_buffer.h"

namespace nerova {

// Whether a peer may talk to us: only our own user. An unknown peer may not.
bool peer_allowed(std::optional<unsigned> peer_uid, unsigned own_uid);

// Listening, non-blocking, on `path` (a stale file there is replaced).
Result<UniqueFd> listen_unix(const std::filesystem::path& path);
// Connected, blocking; fails at once when nobody listens.
Result<UniqueFd> connect_unix(const std::filesystem::path& path);
// The user on the other end (SO_PEERCRED).
std::optional<unsigned> peer_uid(int fd);

using SocketDeadline = std::chrono::steady_clock::time_point;
// Writes all of `bytes` before the deadline.
bool send_all(int fd, const std::string& bytes, SocketDeadline deadline);
// The next line (without its line feed) before the deadline, read through
// `buffer`, which keeps what came after it; nothing when the peer closed
// first, the line is too long or time ran out.
std::optional<std::string> receive_line(int fd, LineBuffer& buffer, SocketDeadline deadline);

}  // namespace nerova
