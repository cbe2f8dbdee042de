/*
 * Most calls become a request line, answered by the keeper under the mutex, then read back into a
 * Result, so they go through the same protocol text as a window's requests.
 */
#include "keeper/daemon/in_process_keeper.h"

namespace nerova {

std::string InProcessKeeper::exchange(const KeeperRequest& request) {
    std::lock_guard lock(mutex_);
    // Only the line is kept: the boosted flag has no use here, as no watch waits for the game.
    return keeper_.answer(keeper_request_line(request)).line;
}

Result<std::string> InProcessKeeper::apply(const std::string& process_name, bool safe_mode,
                                           std::optional<bool> auto_restore) {
    return read_keeper_sentence(exchange(apply_request(process_name, safe_mode, auto_restore)));
}

Result<std::string> InProcessKeeper::restore() {
    return read_keeper_sentence(exchange(plain_request(KeeperCommand::Restore)));
}

Result<BoostStatus> InProcessKeeper::status() {
    return read_keeper_state(exchange(plain_request(KeeperCommand::State)));
}

Result<std::string> InProcessKeeper::set_auto_restore(bool on) {
    return read_keeper_sentence(exchange(auto_restore_request(on)));
}

Result<std::string> InProcessKeeper::set_auto_boost(const AutoBoostList& list) {
    return read_keeper_sentence(exchange(auto_boost_request(list)));
}

Result<std::string> InProcessKeeper::launch_option() {
    return failure(std::string("Aucun gardien du boost à lancer ici : l’option de lancement est indisponible."));
}

Result<void> InProcessKeeper::recover() {
    // Recovery goes straight to the booster without a request line; the shared mutex keeps it from
    // running in the middle of an answer.
    std::lock_guard lock(mutex_);
    return booster_->recover();
}

}  // namespace nerova
