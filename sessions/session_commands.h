#pragma once
// The commands of the measured sessions, for the performance page:
// session_history (per game, newest first, with the verdict) and
// clear_session_history.

#include <cstddef>
#include <vector>

#include "bridge/command_table.h"
#include "sessions/game_session.h"
#include "sessions/session_store.h"

namespace nerova {

// The sessions listed per game, newest first, at most this many.
inline constexpr std::size_t kListedSessionsPerGame = 20;

// {"games":[{"game","verdict","sessions":[{"start","end","boosted","mode",
// "origin","waitingShare","forcedSwitchesPerCpuSecond"}]}]}: the game of the
// newest session first; a share or a rate the samples cannot give is null.
Json session_history_json(const std::vector<GameSession>& sessions);

// The store must outlive the table.
void register_session_commands(CommandTable& table, SessionStore& store);

}  // namespace nerova
