#include "keeper/daemon/boost_keeper.h"

#include "keeper/common/keeper_protocol.h"

namespace nerova {

BoostKeeper::Reply BoostKeeper::answer(std::string_view line) {
    const Result<KeeperRequest> read = read_keeper_request(line);
    if (!read.ok()) return {keeper_error_line(read.error())};
    const KeeperRequest& request = read.value();
    switch (request.command) {
        case KeeperCommand::Apply: {
            Result<std::string> applied = booster_.apply(request.process_name, request.safe_mode);
            if (!applied.ok()) return {keeper_answer_line(applied)};
            since_ms_ = now_ms_();
            safe_mode_ = request.safe_mode;
            if (request.auto_restore) auto_restore_ = *request.auto_restore;
            return {keeper_answer_line(applied), true};
        }
        case KeeperCommand::Restore: return {keeper_answer_line(booster_.restore())};
        case KeeperCommand::State: return {keeper_state_line(status())};
        case KeeperCommand::AutoRestore:
            auto_restore_ = request.auto_restore.value_or(auto_restore_);
            return {keeper_ok_line(auto_restore_sentence(auto_restore_))};
    }
    return {keeper_error_line("Commande inconnue.")};
}

bool BoostKeeper::game_ended() {
    if (!auto_restore_ || !holding()) return false;
    // A restore that fails keeps what it could not give back: the user can
    // still restore from the window.
    (void)booster_.restore();
    return true;
}

BoostStatus BoostKeeper::status() const {
    const BoostState state = booster_.state();
    // A plan held for no game (a restore at start that failed) is no boost
    // the window could show; the keeper still gives it back when asked.
    if (!state.held || state.process_name.empty()) return {};
    return {true, state.process_name, since_ms_, safe_mode_, auto_restore_};
}

}  // namespace nerova
