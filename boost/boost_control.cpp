/*
 * Writes the boost's status as JSON and reads it back. An idle status carries only "active" and
 * "watching"; an active one adds the game, its start, mode, restore preference and origin. The
 * reader insists on the basic keys but accepts a status without the later ones, which
 * read_later_keys handles. A key it reads with the wrong type refuses the whole status.
 */
#include "boost/boost_control.h"

namespace nerova {

Json to_json(const BoostStatus& status) {
    Json json = Json::object();
    json["active"] = status.active;
    if (status.active) {
        json["processName"] = status.process_name;
        json["since"] = status.since_ms;
        json["mode"] = status.safe_mode ? "safe" : "performance";
        json["autoRestore"] = status.auto_restore;
    }
    json["watching"] = status.watching;
    if (!status.active) return json;
    json["origin"] = boost_origin_name(status.origin);
    // A boost without a game name shows its process name instead, such as "cs2.exe";
    // read_later_keys falls back the same way when the key is missing.
    json["gameName"] = status.game_name.empty() ? status.process_name : status.game_name;
    return json;
}

namespace {

// The keys a keeper without the automatic boost never sent.
bool read_later_keys(const Json& json, BoostStatus& status) {
    // Read before the test on `active`, because to_json writes the watched names for an idle boost
    // too. A missing key leaves the list empty.
    if (const auto watching = json.find("watching"); watching != json.end()) {
        if (!watching->is_array()) return false;
        for (const Json& name : *watching) {
            if (!name.is_string()) return false;
            status.watching.push_back(name.get<std::string>());
        }
    }
    // The remaining keys describe a running boost, so an idle status is accepted without looking
    // at them.
    if (!status.active) return true;
    if (const auto origin = json.find("origin"); origin != json.end()) {
        if (!origin->is_string()) return false;
        const std::string text = origin->get<std::string>();
        if (text == "automatic")
            status.origin = BoostOrigin::Automatic;
        else if (text == "launch")
            status.origin = BoostOrigin::Launch;
        else if (text != "manual")
            return false;
    }
    const auto name = json.find("gameName");
    if (name != json.end() && !name->is_string()) return false;
    status.game_name = name != json.end() ? name->get<std::string>() : status.process_name;
    return true;
}

}  // namespace

Result<BoostStatus> boost_status_from_json(const Json& json) {
    const auto invalid = [] { return failure(std::string("État du boost illisible.")); };
    if (!json.is_object() || !json.contains("active") || !json["active"].is_boolean()) return invalid();
    BoostStatus status;
    status.active = json["active"].get<bool>();
    if (!status.active) {
        if (!read_later_keys(json, status)) return invalid();
        return status;
    }
    const auto name = json.find("processName");
    const auto since = json.find("since");
    const auto mode = json.find("mode");
    const auto restore = json.find("autoRestore");
    // All four keys are required once a boost is active, and "since" must be a whole number: 1.5
    // is refused.
    if (name == json.end() || !name->is_string() || since == json.end() || !since->is_number_integer() ||
        mode == json.end() || !mode->is_string() || restore == json.end() || !restore->is_boolean())
        return invalid();
    const std::string mode_text = mode->get<std::string>();
    if (mode_text != "safe" && mode_text != "performance") return invalid();
    // Must be set before read_later_keys runs, which copies it into game_name when "gameName" is
    // missing.
    status.process_name = name->get<std::string>();
    status.since_ms = since->get<std::int64_t>();
    status.safe_mode = mode_text == "safe";
    status.auto_restore = restore->get<bool>();
    if (!read_later_keys(json, status)) return invalid();
    return status;
}

std::string auto_restore_sentence(bool on) {
    return on ? "Restauration automatique activée." : "Restauration automatique désactivée.";
}

}  // namespace nerova
