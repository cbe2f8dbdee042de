#include "keeper/daemon/boost_keeper.h"

#include "keeper/common/keeper_protocol.h"
#include "monitoring/known_games.h"

namespace nerova {

BoostKeeper::Reply BoostKeeper::answer(std::string_view line) {
    Result<KeeperRequest> read = read_keeper_request(line);
    if (!read.ok()) return {keeper_error_line(read.error())};
    KeeperRequest& request = read.value();
    switch (request.command) {
        case KeeperCommand::Apply: {
            if (request.auto_restore) auto_restore_ = *request.auto_restore;
            return apply(request.process_name, request.safe_mode, {request.origin, game_name_of(request.process_name)});
        }
        case KeeperCommand::Restore: return {keeper_answer_line(booster_.restore())};
        case KeeperCommand::State: return {keeper_state_line(status())};
        case KeeperCommand::AutoRestore:
            auto_restore_ = request.auto_restore.value_or(auto_restore_);
            return {keeper_ok_line(auto_restore_sentence(auto_restore_))};
        case KeeperCommand::AutoBoost: return set_auto_boost(std::move(request.auto_boost));
    }
    return {keeper_error_line("Commande inconnue.")};
}

bool BoostKeeper::apply_automatic(const AutoBoostGame& game) {
    return apply(game.exe, game.safe_mode, {BoostOrigin::Automatic, game.name}).boosted;
}

BoostKeeper::Reply BoostKeeper::apply(const std::string& exe, bool safe_mode, const BoostTrigger& trigger) {
    booster_.describe_next_apply(trigger);
    Result<std::string> applied = booster_.apply(exe, safe_mode);
    if (!applied.ok()) return {keeper_answer_line(applied)};
    since_ms_ = now_ms_();
    safe_mode_ = safe_mode;
    origin_ = trigger.origin;
    game_name_ = trigger.game_name;
    return {keeper_answer_line(applied), true};
}

BoostKeeper::Reply BoostKeeper::set_auto_boost(AutoBoostList list) {
    // The keeper watches what it was told even when the file cannot be
    // written: only the next login's keeper would miss it.
    auto_boost_ = std::move(list);
    // The switch off stops every automatic boost at once, the one held too.
    if (!auto_boost_.enabled && origin_ == BoostOrigin::Automatic && holding()) (void)booster_.restore();
    if (keep_) {
        if (const Result<void> kept = keep_(auto_boost_); !kept.ok()) return {keeper_error_line(kept.error())};
    }
    return {keeper_ok_line(auto_boost_sentence(auto_boost_))};
}

std::string BoostKeeper::game_name_of(const std::string& exe) const {
    for (const AutoBoostGame& game : auto_boost_.games) {
        if (same_exe_name(game.exe, exe)) return game.name;
    }
    for (const KnownGame& known : known_games()) {
        if (same_exe_name(known.exe, exe)) return std::string(known.name);
    }
    return exe;
}

bool BoostKeeper::game_ended() {
    // A boost the keeper started by itself ends with its game whatever the
    // preference: nobody is there to restore it.
    if ((!auto_restore_ && origin_ == BoostOrigin::Manual) || !holding()) return false;
    // A restore that fails keeps what it could not give back: the user can
    // still restore from the window.
    (void)booster_.restore();
    return true;
}

bool BoostKeeper::give_back_unplayed() {
    if (!holding()) return false;
    (void)booster_.restore();
    return true;
}

BoostStatus BoostKeeper::status() const {
    const BoostState state = booster_.state();
    BoostStatus status;
    status.watching = watched_game_names(auto_boost_);
    // A plan held for no game (a restore at start that failed) is no boost
    // the window could show; the keeper still gives it back when asked.
    if (!state.held || state.process_name.empty()) return status;
    status.active = true;
    status.process_name = state.process_name;
    status.since_ms = since_ms_;
    status.safe_mode = safe_mode_;
    status.auto_restore = auto_restore_;
    status.origin = origin_;
    status.game_name = game_name_.empty() ? state.process_name : game_name_;
    return status;
}

}  // namespace nerova
