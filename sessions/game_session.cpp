/*
 * Stores game sessions as JSON lines and turns them into samples for measure_effect. add_sample
 * grows a session while bounding its size, session_line writes it and read_session_line restores
 * it, so the keys on both sides must stay the same. waiting_samples then takes each pair of
 * neighbouring samples, gets a waiting share from contention_between, and sorts the shares by
 * whether the session was boosted.
 */
#include "sessions/game_session.h"

#include <utility>

#include "bridge/json_encoding.h"

namespace nerova {
namespace {

Json sample_json(const SessionSample& sample) {
    Json json = {{"at", sample.at_ms},
                 {"runNs", sample.game.run_ns},
                 {"waitNs", sample.game.wait_ns},
                 {"forcedSwitches", sample.game.nonvoluntary_switches}};
    // The key is left out when there is no reading, so that a missing value is not taken for zero
    // on reading back.
    if (sample.cpu_pressure_us) json["cpuPressureUs"] = *sample.cpu_pressure_us;
    return json;
}

// A counter never goes below zero: a negative one is a hand-edited line.
std::uint64_t counter_at(const Json& json, const char* key) {
    const Json& value = json.at(key);
    // Reading a negative number as unsigned would wrap it to a huge count. The exception thrown
    // here belongs to the family read_session_line catches.
    if (!value.is_number_unsigned()) throw Json::type_error::create(302, "not a counter", &value);
    return value.get<std::uint64_t>();
}

SessionSample sample_from(const Json& json) {
    SessionSample sample;
    sample.at_ms = json.at("at").get<std::int64_t>();
    sample.game.run_ns = counter_at(json, "runNs");
    sample.game.wait_ns = counter_at(json, "waitNs");
    sample.game.nonvoluntary_switches = counter_at(json, "forcedSwitches");
    // Optional, unlike the keys above, whose absence throws and rejects the whole line.
    if (json.contains("cpuPressureUs")) sample.cpu_pressure_us = counter_at(json, "cpuPressureUs");
    return sample;
}

}  // namespace

void add_sample(GameSession& session, const SessionSample& sample) {
    if (session.samples.size() >= kMostSessionSamples) {
        // The first sample stays: it is the session's start.
        std::vector<SessionSample> thinned;
        thinned.reserve(kMostSessionSamples / 2 + 1);
        // Keeps the even positions: 240 samples become 120, and the new one makes 121. The
        // counters are running totals, so a wider span between two samples still holds all that
        // happened in it.
        for (std::size_t i = 0; i < session.samples.size(); i += 2) thinned.push_back(session.samples[i]);
        session.samples = std::move(thinned);
    }
    session.samples.push_back(sample);
}

std::string session_line(const GameSession& session) {
    Json samples = Json::array();
    for (const auto& sample : session.samples) samples.push_back(sample_json(sample));
    return encode_json(Json{{"game", session.game},
                            {"exe", session.exe},
                            {"start", session.start_ms},
                            {"end", session.end_ms},
                            {"boosted", session.boosted},
                            {"mode", session.mode},
                            {"origin", session.origin},
                            {"samples", std::move(samples)}});
}

Result<GameSession> read_session_line(std::string_view line) {
    // With exceptions turned off, a broken text gives a discarded value, which is not an object
    // and so fails the next check.
    const Json json = Json::parse(line, nullptr, false);
    if (!json.is_object()) return failure(std::string("Session illisible."));
    try {
        GameSession session;
        session.game = json.at("game").get<std::string>();
        session.exe = json.at("exe").get<std::string>();
        session.start_ms = json.at("start").get<std::int64_t>();
        session.end_ms = json.at("end").get<std::int64_t>();
        session.boosted = json.at("boosted").get<bool>();
        session.mode = json.at("mode").get<std::string>();
        session.origin = json.at("origin").get<std::string>();
        for (const auto& sample : json.at("samples")) session.samples.push_back(sample_from(sample));
        // Equal times pass, so a session of zero length is still readable.
        if (session.end_ms < session.start_ms) return failure(std::string("Session illisible."));
        return session;
    } catch (const Json::exception&) {
        return failure(std::string("Session illisible."));
    }
}

EffectSamples waiting_samples(const std::vector<GameSession>& sessions, std::string_view game) {
    EffectSamples samples;
    for (const auto& session : sessions) {
        if (session.game != game) continue;
        // A reference, so the shares go straight into the result. Sessions on one side are pooled,
        // and a longer one weighs more because it brings more spans.
        auto& side = session.boosted ? samples.boosted : samples.not_boosted;
        const std::size_t before = side.size();
        // Starts at 1 because a span needs two samples: five samples give at most four shares. A
        // span with a fallen counter or no activity gives none.
        for (std::size_t i = 1; i < session.samples.size(); ++i)
            if (auto contention = contention_between(session.samples[i - 1].game, session.samples[i].game))
                side.push_back(contention->waiting_share);
        // A session too short to give one span counts for nothing.
        if (side.size() == before) continue;
        // Counted only after a share was added, so the session counts that measure_effect checks
        // cover sessions with real data.
        ++(session.boosted ? samples.boosted_sessions : samples.not_boosted_sessions);
    }
    return samples;
}

}  // namespace nerova
