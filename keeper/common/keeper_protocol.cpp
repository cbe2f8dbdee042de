/*
 * Turns requests and answers into JSON lines and back, for both ends of the keeper's channel. A
 * client fills a KeeperRequest and sends the text of keeper_request_line; the keeper reads it with
 * read_keeper_request and replies with one of the answer lines, which read_keeper_sentence or
 * read_keeper_state takes apart. Incoming text goes through parse_object first, so malformed JSON
 * ends as a French failure and not as an exception. Nothing is kept between calls: writer and
 * reader agree only through the key names spelled out in both, so a key changed in one must change
 * in the other.
 */
#include "keeper/common/keeper_protocol.h"

namespace nerova {
namespace {

constexpr const char* kUnreadableText = "Demande illisible : une ligne JSON était attendue.";
constexpr const char* kUnreadableAnswerText = "Réponse illisible du gardien du boost.";

std::string line_of(const Json& json) { return encode_json(json) + "\n"; }

// A JSON object, or nothing (the library would throw on bad input).
Json parse_object(std::string_view line) {
    // With exceptions off, bad text gives a discarded value, which is not an object either. Valid
    // JSON of another kind, such as [1], also comes back as null, so callers have a single case to
    // test.
    Json json = Json::parse(line, nullptr, false);
    return json.is_object() ? json : Json();
}

// Strict on type: 1 or "true" is refused, and `out` is left as it was.
bool read_boolean(const Json& json, const char* key, bool& out) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_boolean()) return false;
    out = found->get<bool>();
    return true;
}

// Absent is fine; present, it must be a boolean.
bool read_optional_boolean(const Json& json, const char* key, std::optional<bool>& out) {
    // An absent key leaves `out` empty, which for apply means that the keeper's own preference
    // stays.
    const auto found = json.find(key);
    if (found == json.end()) return true;
    if (!found->is_boolean()) return false;
    out = found->get<bool>();
    return true;
}

}  // namespace

// The origin stays Manual here; a caller that wraps a launch has to set it on the returned
// request.
KeeperRequest apply_request(const std::string& process_name, bool safe_mode, std::optional<bool> auto_restore) {
    KeeperRequest request;
    request.command = KeeperCommand::Apply;
    request.process_name = process_name;
    request.safe_mode = safe_mode;
    request.auto_restore = auto_restore;
    return request;
}

// Meant for commands that carry nothing. An AutoRestore built this way would have no value, and
// keeper_request_line would send it as on.
KeeperRequest plain_request(KeeperCommand command) {
    KeeperRequest request;
    request.command = command;
    return request;
}

KeeperRequest auto_restore_request(bool on) {
    KeeperRequest request;
    request.command = KeeperCommand::AutoRestore;
    request.auto_restore = on;
    return request;
}

KeeperRequest auto_boost_request(AutoBoostList list) {
    KeeperRequest request;
    request.command = KeeperCommand::AutoBoost;
    request.auto_boost = std::move(list);
    return request;
}

Result<KeeperRequest> read_keeper_request(std::string_view line) {
    const Json json = parse_object(line);
    // Null stands for anything but an object. An empty object {} gets past this and fails just
    // below, for want of a command.
    if (json.is_null()) return failure(std::string(kUnreadableText));
    const auto command = json.find("command");
    if (command == json.end() || !command->is_string()) return failure(std::string("Demande sans commande."));
    const std::string name = command->get<std::string>();
    KeeperRequest request;
    if (name == "restore") {
        request.command = KeeperCommand::Restore;
    } else if (name == "state") {
        request.command = KeeperCommand::State;
    } else if (name == "auto_restore") {
        request.command = KeeperCommand::AutoRestore;
        bool on = false;
        if (!read_boolean(json, "on", on)) return failure(std::string("auto_restore attend un booléen « on »."));
        request.auto_restore = on;
    } else if (name == "auto_boost") {
        request.command = KeeperCommand::AutoBoost;
        // The list's keys sit beside "command" in the same object, not nested under a key of their
        // own, so the whole object is handed over.
        Result<AutoBoostList> list = auto_boost_list_from_json(json);
        if (!list.ok()) return failure(list.error());
        request.auto_boost = std::move(list).value();
    } else if (name == "apply") {
        request.command = KeeperCommand::Apply;
        const auto process = json.find("processName");
        // The order matters: the type is checked before get<std::string>(), which would throw on a
        // number. The two reads after it write straight into `request`, which is dropped if either
        // fails.
        if (process == json.end() || !process->is_string() || process->get<std::string>().empty() ||
            !read_boolean(json, "safeMode", request.safe_mode) ||
            !read_optional_boolean(json, "autoRestore", request.auto_restore))
            return failure(std::string(
                "apply attend « processName », « safeMode » et, s’il est donné, un booléen « autoRestore »."));
        request.process_name = process->get<std::string>();
        // No origin means Manual, the default. A value that is not a string equals neither word,
        // so "origin": 3 is refused just like an unknown name.
        if (const auto origin = json.find("origin"); origin != json.end()) {
            if (*origin == "launch")
                request.origin = BoostOrigin::Launch;
            else if (*origin != "manual")
                return failure(std::string("apply attend « origin » « manual » ou « launch »."));
        }
    } else {
        return failure("Commande inconnue : " + name);
    }
    return request;
}

std::string keeper_request_line(const KeeperRequest& request) {
    Json json = Json::object();
    switch (request.command) {
        case KeeperCommand::Apply:
            json["command"] = "apply";
            json["processName"] = request.process_name;
            json["safeMode"] = request.safe_mode;
            // An empty preference is sent as no key at all, which read_optional_boolean reads back
            // as empty.
            if (request.auto_restore) json["autoRestore"] = *request.auto_restore;
            // The window's lines stay as they always were.
            if (request.origin == BoostOrigin::Launch) json["origin"] = "launch";
            break;
        case KeeperCommand::Restore: json["command"] = "restore"; break;
        case KeeperCommand::State: json["command"] = "state"; break;
        case KeeperCommand::AutoRestore:
            json["command"] = "auto_restore";
            // The reader insists on a boolean "on", so a request without a value still has to send
            // one.
            json["on"] = request.auto_restore.value_or(true);
            break;
        case KeeperCommand::AutoBoost: {
            // On a const Json, operator[] cannot add a missing key, so to_json has to supply both
            // "enabled" and "games".
            const Json list = to_json(request.auto_boost);
            json["command"] = "auto_boost";
            json["enabled"] = list["enabled"];
            json["games"] = list["games"];
            break;
        }
    }
    return line_of(json);
}

// The inner braces make a key and value pair, so this builds the object {"ok": sentence} and not
// an array.
std::string keeper_ok_line(const std::string& sentence) { return line_of(Json{{"ok", sentence}}); }

std::string keeper_error_line(const std::string& text) { return line_of(Json{{"error", text}}); }

std::string keeper_answer_line(const Result<std::string>& answer) {
    return answer.ok() ? keeper_ok_line(answer.value()) : keeper_error_line(answer.error());
}

// The state goes out bare, without an "ok" around it; read_keeper_state relies on that.
std::string keeper_state_line(const BoostStatus& status) { return line_of(to_json(status)); }

Result<std::string> read_keeper_sentence(std::string_view line) {
    const Json json = parse_object(line);
    // "ok" decides as soon as it is present: {"ok":5,"error":"x"} is unreadable and its error is
    // not looked at. The json.end() branch only gives the iterator a value when the line was no
    // object.
    if (const auto ok = json.is_object() ? json.find("ok") : json.end(); json.is_object() && ok != json.end()) {
        if (ok->is_string()) return ok->get<std::string>();
    } else if (json.is_object()) {
        const auto error = json.find("error");
        if (error != json.end() && error->is_string()) return failure(error->get<std::string>());
    }
    return failure(std::string(kUnreadableAnswerText));
}

Result<BoostStatus> read_keeper_state(std::string_view line) {
    const Json json = parse_object(line);
    if (json.is_object()) {
        // Looked at before the state, so that a refusal from the keeper reaches the caller in its
        // own words.
        const auto error = json.find("error");
        if (error != json.end() && error->is_string()) return failure(error->get<std::string>());
    }
    // A null from parse_object comes here too. The parser's own error is replaced by the general
    // sentence.
    const Result<BoostStatus> status = boost_status_from_json(json);
    if (!status.ok()) return failure(std::string(kUnreadableAnswerText));
    return status;
}

}  // namespace nerova
