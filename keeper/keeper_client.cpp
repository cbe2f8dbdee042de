#include "keeper/keeper_client.h"

namespace nerova {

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

Result<void> KeeperClient::recover() {
    const Result<std::string> line = exchange(plain_request(KeeperCommand::State), /*start=*/true);
    if (!line.ok()) return failure(line.error());
    return {};
}

}  // namespace nerova
