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
        LineBuffer buffer(kMostKeeperLineBytes);
        if (std::optional<std::string> line = receive_line(fd, buffer, deadline)) return *line;
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return failure(std::string(kNoKeeperText));
}

Result<std::string> KeeperClient::apply(const std::string& process_name, bool safe_mode, bool auto_restore) {
    const Result<std::string> line = exchange(apply_request(process_name, safe_mode, auto_restore), /*start=*/true);
    if (!line.ok()) return line;
    return read_keeper_sentence(line.value());
}

Result<std::string> KeeperClient::restore() {
    // The keeper's start also gives back what a killed keeper left.
    const Result<std::string> line = exchange(plain_request(KeeperCommand::Restore), /*start=*/true);
    if (!line.ok()) return line;
    return read_keeper_sentence(line.value());
}

Result<BoostStatus> KeeperClient::status() {
    if (!keeper_answers()) return BoostStatus{};
    const Result<std::string> line = exchange(plain_request(KeeperCommand::State), /*start=*/false);
    // Gone between the two: no boost either.
    if (!line.ok()) return BoostStatus{};
    return read_keeper_state(line.value());
}

Result<std::string> KeeperClient::set_auto_restore(bool on) {
    // No keeper: no boost for the preference to act on; the next apply carries it.
    if (!keeper_answers()) return auto_restore_sentence(on);
    const Result<std::string> line = exchange(auto_restore_request(on), /*start=*/false);
    if (!line.ok()) return auto_restore_sentence(on);
    return read_keeper_sentence(line.value());
}

bool keeper_answers() {
    const Result<KeeperPlace> place = prepare_keeper_place();
    return place.ok() && connect_keeper(place.value()).ok();
}

}  // namespace nerova
