#pragma once
// The sessions file in the data folder: append-only, one session a line,
// written the journal's way, trimmed to the newest sessions, and kept on
// this machine only.

#include <cstddef>
#include <filesystem>
#include <vector>

#include "base/result.h"
#include "sessions/game_session.h"

namespace nerova {

// Beside the journal of changes, in the data folder.
inline constexpr const char* kSessionsFileName = "sessions.jsonl";

// Past kTrimAbove lines the file keeps its newest kKeptSessions.
inline constexpr std::size_t kKeptSessions = 200;
inline constexpr std::size_t kTrimAbove = 300;

class SessionStore {
public:
    explicit SessionStore(std::filesystem::path file) : file_(std::move(file)) {}

    Result<void> add(const GameSession& session);
    // The readable sessions, oldest first.
    std::vector<GameSession> sessions() const;
    // "Supprimer l'historique des sessions".
    Result<void> clear();

private:
    std::filesystem::path file_;
};

}  // namespace nerova
