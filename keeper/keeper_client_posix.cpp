/*
 * Sends one request line to the keeper over its Unix socket and returns the line it answers,
 * starting the keeper first when asked to and no connection succeeds. Both attempts share one
 * answer deadline; the wait for a started keeper has its own limit.
 */
#include <thread>

#include "keeper/keeper_client.h"
#include "keeper/keeper_place.h"
#include "keeper/unix_socket.h"

namespace nerova {
namespace {

constexpr const char* kNoKeeperText = "Le gardien du boost ne répond pas.";

Result<UniqueFd> connect_keeper(const KeeperPlace& place) { return connect_unix(place.socket); }

}  // namespace

Result<std::string> KeeperClient::exchange(const KeeperRequest& request, bool start) {
    const Result<KeeperPlace> place = prepare_keeper_place();
    if (!place.ok()) return failure(place.error());
    const auto deadline = std::chrono::steady_clock::now() + kKeeperAnswerDeadline;
    // Twice: a keeper that was just ending may close our connection unread.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Result<UniqueFd> connected = connect_keeper(place.value());
        if (!connected.ok()) {
            if (!start) return failure(std::string(kNoKeeperText));
            // Two windows may both get here: the second keeper finds the lock taken and exits, and
            // both windows connect to the first.
            const auto started = runner_.start_detached(keeper_.string(), arguments_);
            if (!started.ok())
                return failure("Impossible de lancer le gardien du boost : " + start_error_text(started.error()));
            const auto give_up = std::chrono::steady_clock::now() + kKeeperStartWait;
            while (!connected.ok() && std::chrono::steady_clock::now() < give_up) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                connected = connect_keeper(place.value());
            }
            if (!connected.ok()) return failure(std::string(kNoKeeperText));
        }
        const int fd = connected.value().get();
        if (!send_all(fd, keeper_request_line(request), deadline)) continue;
        // New for each attempt, so part of a broken answer can't run into the next one.
        LineBuffer buffer(kMostKeeperLineBytes);
        if (std::optional<std::string> line = receive_line(fd, buffer, deadline)) return *line;
        // A connection lost early gets the second attempt; one that used up the deadline doesn't.
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return failure(std::string(kNoKeeperText));
}

// The connection closes unused: the keeper drops that client without counting a request as served.
bool keeper_answers() {
    const Result<KeeperPlace> place = prepare_keeper_place();
    return place.ok() && connect_keeper(place.value()).ok();
}

}  // namespace nerova
