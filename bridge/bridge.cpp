#include "bridge/bridge.h"

#include <exception>

#include "bridge/argument_errors.h"
#include "bridge/json_encoding.h"

namespace nerova {
namespace {

using ArgValues = std::vector<std::variant<bool, std::string>>;

// Decodes in declaration order; the first failing argument decides.
std::variant<ArgValues, std::string> decode_args(const CommandEntry& entry, const BridgeCall& call) {
    ArgValues values;
    values.reserve(entry.args.size());
    if (std::holds_alternative<BytesPayload>(call.args)) {
        if (entry.args.empty()) return values;
        return bytes_payload_text(entry.name, entry.args.front().key);
    }
    const Json& object = std::get<Json>(call.args);
    for (const ArgSpec& wanted : entry.args) {
        const Json* found = nullptr;
        if (object.is_object()) {
            auto it = object.find(wanted.key);
            if (it != object.end()) found = &*it;
        }
        if (found == nullptr) return missing_key_text(entry.name, wanted.key);
        if (wanted.type == ArgType::Boolean) {
            if (!found->is_boolean()) return wrong_type_text(entry.name, wanted.key, *found, wanted.type);
            values.emplace_back(found->get<bool>());
        } else {
            if (!found->is_string()) return wrong_type_text(entry.name, wanted.key, *found, wanted.type);
            values.emplace_back(found->get<std::string>());
        }
    }
    return values;
}

BridgeAnswer failure_answer(const std::string& text) {
    return {BridgeAnswer::Kind::Failure, encode_json(Json(text))};
}

}  // namespace

BridgeAnswer dispatch(const CommandTable& table, const BridgeCall& call) {
    const CommandEntry* entry = table.find(call.command);
    if (entry == nullptr) return failure_answer(command_not_found_text(call.command));

    auto decoded = decode_args(*entry, call);
    if (auto* error = std::get_if<std::string>(&decoded)) return failure_answer(*error);

    CommandOutcome outcome;
    try {
        outcome = entry->handler(DecodedArgs(std::move(std::get<ArgValues>(decoded))));
    } catch (const std::exception& unexpected) {
        // A handler bug must still answer the page once, never end the host.
        return failure_answer(unexpected.what());
    }
    switch (outcome.kind) {
        case CommandOutcome::Kind::Success: return {BridgeAnswer::Kind::Success, encode_json(outcome.value)};
        case CommandOutcome::Kind::Failure: return failure_answer(outcome.error);
        case CommandOutcome::Kind::NoAnswer: break;
    }
    return {BridgeAnswer::Kind::NoAnswer, {}};
}

}  // namespace nerova
