#pragma once
// One session of a game as the keeper keeps it: the game, when it ran,
// whether and how it was boosted, and its counters sampled at its start,
// at most once a minute, and at its end. One JSON object per line of the
// sessions file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "sessions/effect_verdict.h"
#include "sessions/run_queue_counters.h"

namespace nerova {

struct SessionSample {
    std::int64_t at_ms = 0;  // milliseconds since the Unix epoch
    GameCounters game;
    std::optional<std::uint64_t> cpu_pressure_us;  // PSI "some" total, where the kernel has it
    bool operator==(const SessionSample&) const = default;
};

struct GameSession {
    std::string game;  // the library's name, else the process name
    std::string exe;
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
    bool boosted = false;
    std::string mode;    // "performance" | "safe" while boosted, else empty
    std::string origin;  // "manual" | "automatic" | "launch" while boosted, else empty
    std::vector<SessionSample> samples;
    bool operator==(const GameSession&) const = default;
};

// A session keeps at most this many samples, so its line stays far below
// the longest line a reader takes: past it, every other sample in the
// middle goes, and the spans between the rest grow.
inline constexpr std::size_t kMostSessionSamples = 240;
void add_sample(GameSession& session, const SessionSample& sample);

std::string session_line(const GameSession& session);
// A line that does not read as a session (cut by a crash, edited by hand)
// is an error, and left out by the file's readers.
Result<GameSession> read_session_line(std::string_view line);

// The game's waiting shares minute by minute, boosted or not, over the
// sessions of `game` (others are left out), for measure_effect.
EffectSamples waiting_samples(const std::vector<GameSession>& sessions, std::string_view game);

}  // namespace nerova
