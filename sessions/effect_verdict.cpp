/*
 * Estimates how much the boost changed a measure and whether the change stands out from chance.
 * measure_effect compares the two means, then redraws both sides many times to see how far the
 * change moves, and files the result under an EffectKind. waiting_verdict puts that result into a
 * French sentence and shows figures only for Measured.
 */
#include "sessions/effect_verdict.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace nerova {
namespace {

constexpr int kResamples = 2000;

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values) sum += value;
    return sum / static_cast<double>(values.size());
}

// Draws as many values as the side holds, with replacement, so some count twice and others not at
// all. The list must not be empty, or the upper bound would wrap around.
double resampled_mean(const std::vector<double>& values, std::mt19937& generator) {
    std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
    double sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) sum += values[pick(generator)];
    return sum / static_cast<double>(values.size());
}

// "−38" with the typographic minus, "+12", "0".
std::string signed_percent(double percent) {
    const long rounded = std::lround(percent);
    if (rounded < 0) return "\u2212" + std::to_string(-rounded);
    if (rounded > 0) return "+" + std::to_string(rounded);
    return "0";
}

}  // namespace

Effect measure_effect(const EffectSamples& samples, std::uint32_t seed) {
    Effect effect;
    effect.sessions = samples.boosted_sessions + samples.not_boosted_sessions;
    // The empty checks also protect the means and the draws below, which need at least one value.
    if (samples.boosted_sessions < kFewestSessionsEachSide || samples.not_boosted_sessions < kFewestSessionsEachSide ||
        samples.boosted.empty() || samples.not_boosted.empty())
        return effect;
    const double base = mean(samples.not_boosted);
    // A game that never waited without the boost leaves it nothing to win.
    if (base <= 0) {
        effect.kind = EffectKind::NothingToImprove;
        return effect;
    }
    // For example, a mean share of 0.20 without the boost and 0.15 with it gives -25.
    effect.change_percent = 100.0 * (mean(samples.boosted) - base) / base;

    std::mt19937 generator(seed);
    std::vector<double> changes;
    changes.reserve(kResamples);
    for (int i = 0; i < kResamples; ++i) {
        const double without = resampled_mean(samples.not_boosted, generator);
        const double with = resampled_mean(samples.boosted, generator);
        // A redraw made only of zeros has no relative change, so it is left out and the list may
        // end up shorter than kResamples.
        if (without > 0) changes.push_back(100.0 * (with - without) / without);
    }
    std::sort(changes.begin(), changes.end());
    // With all 2000 changes kept, the bounds are the sorted entries 49 and 1949, which enclose the
    // middle 95 %.
    const double low = changes[static_cast<std::size_t>(0.025 * static_cast<double>(changes.size() - 1))];
    const double high = changes[static_cast<std::size_t>(0.975 * static_cast<double>(changes.size() - 1))];
    effect.margin_percent = (high - low) / 2;
    // An interval that contains zero cannot tell a gain from a loss: -12 to +3 is no measurable
    // effect, -12 to -3 is measured.
    effect.kind = (low <= 0 && high >= 0) ? EffectKind::NoMeasurableEffect : EffectKind::Measured;
    return effect;
}

std::string waiting_verdict(const Effect& effect) {
    switch (effect.kind) {
        case EffectKind::TooFewSessions: return "Pas encore assez de sessions";
        case EffectKind::NothingToImprove: return "Aucune attente processeur mesurée : le boost n’a rien à gagner ici";
        case EffectKind::NoMeasurableEffect: return "Aucun effet mesurable";
        case EffectKind::Measured: break;
    }
    return "Effet mesuré : " + signed_percent(effect.change_percent) + " % d'attente processeur (±" +
           std::to_string(std::lround(effect.margin_percent)) + " %) sur " + std::to_string(effect.sessions) +
           " sessions";
}

}  // namespace nerova
