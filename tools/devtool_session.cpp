/*
 * Reads one JSON object per line, sorts it into a call, a file request, a page message or a
 * refusal, and writes answers as lines carrying the same id. Refusals and file requests are
 * answered at once on the reading thread, while calls and page messages go through CallDelivery
 * and answer from a callback. Both sides share one writer, whose mutex keeps lines whole. The
 * callbacks refer to locals of run_session, so the delivery has to finish before that function
 * returns.
 */
#include "tools/devtool_session.h"

#include <mutex>

#include "assets/asset_request.h"
#include "assets/private_origin.h"
#include "bridge/call_delivery.h"
#include "bridge/message_scan.h"
#include "tools/base64.h"

namespace nerova::devtool {

namespace {

bool readable_id(const Json& id) { return id.is_number_integer() || id.is_number_unsigned() || id.is_string(); }

std::string refusal_line(const Json& id, const std::string& error) {
    Json line = Json::object();
    line["id"] = id;
    line["ok"] = false;
    line["error"] = error;
    return line.dump();
}

constexpr std::size_t kDeepestLineNesting = 64;
constexpr std::size_t kMostLineMembers = 64;

// A line refused before its parse, with the id the scan found, if any.
SessionRefusal refuse_unparsed(std::string_view line, const char* error) {
    // Only the header scan looks at the line here, as a full parse is what the limits are there to
    // prevent. Without an id from the scan, the refusal carries null.
    const std::optional<std::uint64_t> id = scan_message_header(line).id;
    return SessionRefusal{id ? Json(*id) : Json(nullptr), error};
}

std::string get_answer_line(const Json& id, const AssetTable* assets, const std::string& path) {
    if (assets == nullptr) return refusal_line(id, "this build has no embedded interface files");
    const AssetResponse response = answer_asset_request(*assets, path, kPrivateOrigin);
    Json headers = Json::object();
    // Headers become members of an object, so if a name comes twice the last value stays.
    for (const auto& [name, value] : response.headers) headers[name] = value;
    Json value = Json::object();
    value["status"] = response.status;
    value["contentType"] = response.content_type;
    value["headers"] = std::move(headers);
    // A JSON string has to be UTF-8 and a body may be an image or other raw bytes, hence base64.
    value["body"] = base64_encode(response.body);
    Json line = Json::object();
    line["id"] = id;
    line["ok"] = true;
    line["value"] = std::move(value);
    return line.dump();
}

}  // namespace

// The steps go from cheap to costly: limits, parse, id, then the kind of line. Once the id has
// been read, each later refusal carries it, so the caller can match the error to its line.
SessionLine parse_session_line(std::string_view line) {
    // Read like the page's messages: counted before any parse, never recursed over.
    if (nests_deeper_than(line, kDeepestLineNesting)) {
        return refuse_unparsed(line, "la ligne imbrique plus de 64 niveaux");
    }
    if (has_more_members_than(line, kMostLineMembers)) return refuse_unparsed(line, "la ligne a plus de 64 membres");
    const Json message = Json::parse(line, nullptr, false);
    if (message.is_discarded() || !message.is_object())
        return SessionRefusal{nullptr, "la ligne n'est pas un objet JSON"};
    const auto id_field = message.find("id");
    if (id_field == message.end() || !readable_id(*id_field)) {
        return SessionRefusal{nullptr, "l'appel n'a pas d'id lisible (entier ou texte)"};
    }
    const Json& id = *id_field;
    // The order of these tests decides when a line has several of the fields: "message" wins over
    // "get", and "get" over "command".
    if (const auto posted = message.find("message"); posted != message.end()) {
        const auto key = message.find("key");
        if (!posted->is_string() || key == message.end() || !key->is_string()) {
            return SessionRefusal{id, "message et key attendent des textes"};
        }
        return SessionPageMessage{id, posted->get<std::string>(), key->get<std::string>()};
    }
    if (const auto get = message.find("get"); get != message.end()) {
        if (!get->is_string()) return SessionRefusal{id, "get attend un chemin"};
        return SessionGet{id, get->get<std::string>()};
    }
    const auto command = message.find("command");
    if (command == message.end() || !command->is_string()) return SessionRefusal{id, "l'appel n'a pas de commande"};
    // Only a literal true counts, and "args" is then ignored. With false or 1 the line is read as
    // an ordinary call.
    if (const auto bytes = message.find("bytes"); bytes != message.end() && *bytes == true) {
        return SessionCall{id, {command->get<std::string>(), BytesPayload{}}};
    }
    const auto args = message.find("args");
    return SessionCall{id, {command->get<std::string>(), args == message.end() ? Json::object() : *args}};
}

std::string session_answer_line(const Json& id, const BridgeAnswer& answer) {
    // The answer is already compact JSON: spliced in, never parsed again.
    switch (answer.kind) {
        case OutcomeKind::Success: return "{\"id\":" + id.dump() + ",\"ok\":true,\"value\":" + answer.json + "}";
        case OutcomeKind::Failure: return "{\"id\":" + id.dump() + ",\"ok\":false,\"error\":" + answer.json + "}";
        case OutcomeKind::NoAnswer: break;
    }
    // An empty string means no line at all; the writer in run_session drops it.
    return {};
}

std::string page_answer_line(const Json& id, const std::string& message) {
    // A message must already be valid JSON, as it is spliced in unchecked. For id 7 and an empty
    // message the line is {"id":7,"ok":true,"value":null}.
    return "{\"id\":" + id.dump() + ",\"ok\":true,\"value\":" + (message.empty() ? "null" : message) + "}";
}

void run_session(const CommandTable& table, const AssetTable* assets, std::istream& in, std::ostream& out) {
    std::mutex out_mutex;
    // Shared by the reading loop and the delivery's callbacks. The flush lets a caller waiting on
    // a pipe see each answer at once.
    const auto write = [&out, &out_mutex](const std::string& line) {
        if (line.empty()) return;
        const std::lock_guard lock(out_mutex);
        out << line << '\n' << std::flush;
    };
    CallDelivery delivery([&table](const BridgeCall& call) { return dispatch(table, call); });
    std::string text;
    while (std::getline(in, text)) {
        // The '\r' is there because getline leaves it on a line that ends in CRLF, which would
        // make a blank line look filled.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        SessionLine line = parse_session_line(text);
        if (auto* refusal = std::get_if<SessionRefusal>(&line)) {
            write(refusal_line(refusal->id, refusal->error));
        } else if (auto* get = std::get_if<SessionGet>(&line)) {
            write(get_answer_line(get->id, assets, get->path));
        } else if (auto* posted = std::get_if<SessionPageMessage>(&line)) {
            // The callback takes a copy of the id because `posted` points into `line`, which is
            // gone on the next turn of the loop.
            const Delivered delivered = delivery.deliver(
                posted->text, posted->key,
                [&write, id = posted->id](std::string message) { write(page_answer_line(id, message)); });
            switch (delivered.outcome) {
                case DeliveryOutcome::WrongKey: write(refusal_line(posted->id, kWrongKeyDropped)); break;
                case DeliveryOutcome::Unreadable:
                    write(refusal_line(posted->id, "message illisible : aucune réponse"));
                    break;
                case DeliveryOutcome::Refused: write(page_answer_line(posted->id, delivered.answer)); break;
                // The callback writes this answer; a line from here would answer the same id
                // twice.
                case DeliveryOutcome::Posted: break;
            }
        } else {
            // The three other kinds were ruled out above, so this get can't throw.
            auto& call = std::get<SessionCall>(line);
            delivery.run(std::move(call.call), [&write, id = std::move(call.id)](const BridgeAnswer& answer) {
                write(session_answer_line(id, answer));
            });
        }
    }
    // Has to come before the return: callbacks still to run use `write`, and through it the mutex
    // and the stream.
    delivery.finish();
}

}  // namespace nerova::devtool
