#include "keeper/client/keeper_client.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <thread>

namespace nerova {
namespace {

constexpr const char* kNoKeeperText = "Le gardien du boost ne répond pas.";

}  // namespace

Result<std::string> KeeperClient::apply(const std::string& process_name, bool safe_mode,
                                        std::optional<bool> auto_restore) {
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

Result<std::string> KeeperClient::set_auto_boost(const AutoBoostList& list) {
    const Result<std::string> line = exchange(auto_boost_request(list), /*start=*/true);
    if (!line.ok()) return line;
    return read_keeper_sentence(line.value());
}

Result<std::string> KeeperClient::launch_option() {
#ifdef _WIN32
    // The Windows keeper does not run a game in its place yet: a launcher
    // given the option would start nothing, so none is offered.
    return failure(std::string("Option de lancement indisponible sous Windows pour l’instant."));
#endif
    if (keeper_.empty()) return failure(std::string("Le gardien du boost est introuvable."));
    return launch_option_text(keeper_program_text(keeper_));
}

std::string launch_option_text(const std::string& keeper) {
    // Letters, digits, UTF-8 and the path's own signs need no quotes.
    const bool plain = std::all_of(keeper.begin(), keeper.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80 ||
               std::string_view("/\\._-+:,@%").find(c) != std::string_view::npos;
    });
    if (plain) return keeper + " --run -- %command%";
    // Steam splits like a shell, Windows launchers like the C runtime: in
    // double quotes both take a backslash before a letter as it is.
    std::string quoted = "\"";
    for (const char c : keeper) {
        if (c == '"' || c == '$' || c == '`') quoted += '\\';
        quoted += c;
    }
    return quoted + "\" --run -- %command%";
}

Result<void> KeeperClient::recover() {
    const Result<std::string> line = exchange(plain_request(KeeperCommand::State), /*start=*/true);
    if (!line.ok()) return failure(line.error());
    return {};
}

Result<std::string> KeeperClient::exchange(const KeeperRequest& request, bool start) {
    const Result<std::filesystem::path> address = keeper_address();
    if (!address.ok()) return failure(address.error());
    const auto deadline = std::chrono::steady_clock::now() + kKeeperAnswerDeadline;
    // Twice: a keeper that was just ending may close our connection unread.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Result<ChannelEnd> connected = connect_keeper(address.value(), deadline);
        if (!connected.ok()) {
            if (!start) return failure(std::string(kNoKeeperText));
            const auto started = runner_.start_detached(keeper_program_text(keeper_), arguments_);
            if (!started.ok())
                return failure("Impossible de lancer le gardien du boost : " + start_error_text(started.error()));
            // Nobody serves the address until the keeper made it, and a
            // pipe's wait fails at once on a name nobody serves yet: looked
            // for again until then.
            const auto give_up = std::chrono::steady_clock::now() + kKeeperStartWait;
            while (!connected.ok() && std::chrono::steady_clock::now() < give_up) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                connected = connect_keeper(address.value(), deadline);
            }
            if (!connected.ok()) return failure(std::string(kNoKeeperText));
        }
        const ChannelHandle end = connected.value().get();
        if (!send_bytes(end, keeper_request_line(request), deadline)) continue;
        LineBuffer buffer(kMostKeeperLineBytes);
        if (std::optional<std::string> line = receive_line(end, buffer, deadline)) return *line;
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return failure(std::string(kNoKeeperText));
}

bool keeper_answers() {
    const Result<std::filesystem::path> address = keeper_address();
    return address.ok() && connect_keeper(address.value(), std::chrono::steady_clock::now() + kBusyKeeperWait).ok();
}

}  // namespace nerova
