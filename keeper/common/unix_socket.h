#pragma once
// The keeper's Unix socket: listening, connecting and who is on the other
// end (unix_socket_posix.cpp; its bytes go through keeper_channel.h). POSIX
// builds only.

#include <filesystem>
#include <optional>

#include "base/result.h"
#include "base/unique_fd.h"

namespace nerova {

// Whether a peer may talk to us: only our own user. An unknown peer may not.
bool peer_allowed(std::optional<unsigned> peer_uid, unsigned own_uid);

// Listening, non-blocking, on `path` (a stale file there is replaced).
Result<UniqueFd> listen_unix(const std::filesystem::path& path);
// Connected, blocking; fails at once when nobody listens.
Result<UniqueFd> connect_unix(const std::filesystem::path& path);
// The user on the other end (SO_PEERCRED).
std::optional<unsigned> peer_uid(int fd);

}  // namespace nerova
