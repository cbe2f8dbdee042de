/*
 * Feeds hand-written waiting shares to measure_effect and passes the result to waiting_verdict,
 * checking the exact French sentence for each outcome: too few sessions, no waiting at all, no
 * measurable effect, or a signed percentage with its margin. A separate test looks at the numbers
 * of the measured effect before they become words.
 */
#include "sessions/effect_verdict.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

struct VerdictCase {
    const char* label;
    // Filled as boosted shares, other shares, boosted session count, other session count. The
    // order carries the sign: 0.1 against 0.2 gives (0.1 - 0.2) / 0.2 = -50 %, and the sentence
    // adds both counts, 3 + 3 = 6 sessions.
    EffectSamples samples;
    const char* verdict;
};

class Verdict : public ::testing::TestWithParam<VerdictCase> {};
TEST_P(Verdict, SaysOnlyWhatWasMeasured) {
    EXPECT_EQ(waiting_verdict(measure_effect(GetParam().samples)), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Verdict,
    ::testing::Values(
        VerdictCase{"one_session_each", {{0.1, 0.1}, {0.3, 0.3}, 1, 1}, "Pas encore assez de sessions"},
        VerdictCase{"no_session_without_boost", {{0.1, 0.1, 0.1}, {}, 3, 0}, "Pas encore assez de sessions"},
        VerdictCase{"never_waited",
                    {{0.0, 0.0}, {0.0, 0.0, 0.0}, 2, 3},
                    "Aucune attente processeur mesurée : le boost n’a rien à gagner ici"},
        // Same spread on both sides: the interval holds zero.
        VerdictCase{"noise_only", {{0.10, 0.30, 0.20, 0.25}, {0.30, 0.10, 0.22, 0.18}, 2, 2}, "Aucun effet mesurable"},
        // Every minute waits 0.2 without the boost and 0.1 with it.
        VerdictCase{"halved_without_spread",
                    {{0.1, 0.1, 0.1}, {0.2, 0.2, 0.2}, 3, 3},
                    "Effet mesuré : \u221250 % d'attente processeur (±0 %) sur 6 sessions"},
        VerdictCase{"boost_made_it_worse",
                    {{0.3, 0.3}, {0.2, 0.2}, 2, 2},
                    "Effet mesuré : +50 % d'attente processeur (±0 %) sur 4 sessions"}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

TEST(Effect, IntervalAroundAClearChange) {
    // Waiting shares around 0.30 without the boost and 0.18 with it.
    EffectSamples samples{{0.17, 0.19, 0.18, 0.20, 0.16, 0.18}, {0.31, 0.29, 0.30, 0.32, 0.28, 0.30}, 3, 3};
    Effect effect = measure_effect(samples);
    ASSERT_EQ(effect.kind, EffectKind::Measured);
    // The means are 0.18 with the boost and 0.30 without it, so (0.18 - 0.30) / 0.30 = -40 %.
    EXPECT_NEAR(effect.change_percent, -40.0, 0.5);
    // Shares spread by 0.02 around each mean must leave a visible margin, yet one far smaller than
    // the 40 % change.
    EXPECT_GT(effect.margin_percent, 0.5);
    EXPECT_LT(effect.margin_percent, 10.0);
    // The same sessions always give the same words.
    EXPECT_EQ(waiting_verdict(effect), waiting_verdict(measure_effect(samples)));
}

}  // namespace
}  // namespace nerova
