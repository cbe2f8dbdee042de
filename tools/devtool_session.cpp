#include "tools/devtool_session.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "assets/asset_request.h"
#include "assets/private_origin.h"
#include "bridge/page_bridge.h"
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

std::string get_answer_line(const Json& id, const AssetTable* assets, const std::string& path) {
    if (assets == nullptr) return refusal_line(id, "this build has no embedded interface files");
    const AssetResponse response = answer_asset_request(*assets, path, kPrivateOrigin);
    Json headers = Json::object();
    for (const auto& [name, value] : response.headers) headers[name] = value;
    Json value = Json::object();
    value["status"] = response.status;
    value["contentType"] = response.content_type;
    value["headers"] = std::move(headers);
    value["body"] = base64_encode(response.body);
    Json line = Json::object();
    line["id"] = id;
    line["ok"] = true;
    line["value"] = std::move(value);
    return line.dump();
}

// One thread per call; finished ones are joined as later lines arrive.
class CallThreads {
public:
    template <typename Job>
    void start(Job job) {
        reap();
        auto done = std::make_shared<std::atomic<bool>>(false);
        threads_.push_back({std::jthread([job = std::move(job), done] {
                                job();
                                done->store(true);
                            }),
                            done});
    }
    // Joins every thread, finished or not.
    void wait_all() { threads_.clear(); }

private:
    struct Running {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void reap() {
        threads_.remove_if([](const Running& running) { return running.done->load(); });
    }
    std::list<Running> threads_;
};

}  // namespace

SessionLine parse_session_line(std::string_view line) {
    const Json message = Json::parse(line, nullptr, false);
    if (message.is_discarded() || !message.is_object())
        return SessionRefusal{nullptr, "la ligne n'est pas un objet JSON"};
    const auto id_field = message.find("id");
    if (id_field == message.end() || !readable_id(*id_field)) {
        return SessionRefusal{nullptr, "l'appel n'a pas d'id lisible (entier ou texte)"};
    }
    const Json& id = *id_field;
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
    return {};
}

std::string page_answer_line(const Json& id, const std::string& message) {
    return "{\"id\":" + id.dump() + ",\"ok\":true,\"value\":" + (message.empty() ? "null" : message) + "}";
}

void run_session(const CommandTable& table, const AssetTable* assets, std::istream& in, std::ostream& out) {
    std::mutex out_mutex;
    const auto write = [&out, &out_mutex](const std::string& line) {
        if (line.empty()) return;
        const std::lock_guard lock(out_mutex);
        out << line << '\n' << std::flush;
    };
    CallThreads threads;
    std::string text;
    while (std::getline(in, text)) {
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        SessionLine line = parse_session_line(text);
        if (auto* refusal = std::get_if<SessionRefusal>(&line)) {
            write(refusal_line(refusal->id, refusal->error));
        } else if (auto* get = std::get_if<SessionGet>(&line)) {
            write(get_answer_line(get->id, assets, get->path));
        } else if (auto* posted = std::get_if<SessionPageMessage>(&line)) {
            PageMessage message = parse_page_message(posted->text, posted->key);
            if (std::holds_alternative<WrongCallKey>(message)) {
                write(refusal_line(posted->id, kWrongKeyDropped));
            } else if (std::holds_alternative<MalformedMessage>(message)) {
                write(refusal_line(posted->id, "message illisible : aucune réponse"));
            } else if (const auto* refused = std::get_if<RefusedCall>(&message)) {
                write(
                    page_answer_line(posted->id, answer_message(refused->page, refused->id, refusal_answer(*refused))));
            } else {
                threads.start([&table, &write, id = posted->id, call = std::get<PageCall>(std::move(message))] {
                    write(page_answer_line(id, answer_message(call.page, call.id, dispatch(table, call.call))));
                });
            }
        } else {
            threads.start([&table, &write, call = std::get<SessionCall>(std::move(line))] {
                write(session_answer_line(call.id, dispatch(table, call.call)));
            });
        }
    }
    threads.wait_all();
}

}  // namespace nerova::devtool
