#pragma once
// What the boost did to one measure of a game, from the user's own
// sessions: the relative change of its mean with the boost against without,
// an interval from a bootstrap, and the verdict in plain French. Never a
// figure that was not measured.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nerova {

// One value per sample (e.g. the waiting share of a minute of play), with
// the session it came from.
struct EffectSamples {
    std::vector<double> boosted;
    std::vector<double> not_boosted;
    int boosted_sessions = 0;
    int not_boosted_sessions = 0;
};

// Below this many sessions on either side, no verdict.
inline constexpr int kFewestSessionsEachSide = 2;

enum class EffectKind { TooFewSessions, NothingToImprove, NoMeasurableEffect, Measured };

struct Effect {
    EffectKind kind = EffectKind::TooFewSessions;
    // Measured and NoMeasurableEffect: the change of the mean in percent
    // (negative: less with the boost) and the half width of its 95 % interval.
    double change_percent = 0;
    double margin_percent = 0;
    int sessions = 0;
};

// The bootstrap draws from a generator seeded with `seed`, so the same
// sessions always give the same verdict.
Effect measure_effect(const EffectSamples& samples, std::uint32_t seed = 1);

// The verdict about the game's wait for a processor, e.g.
// "Effet mesuré : −38 % d'attente processeur (±9 %) sur 6 sessions".
std::string waiting_verdict(const Effect& effect);

}  // namespace nerova
