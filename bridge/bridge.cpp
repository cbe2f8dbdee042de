/*
 * Turns one call into one answer: the command is looked up, its arguments are decoded against its
 * specification, then the handler runs and its outcome is encoded. A stage that fails ends the
 * call with its text as a JSON string, so a handler runs only on arguments that were present and
 * of the right type, or optional and absent.
 */
#include "bridge/bridge.h"

#include <exception>

#include "bridge/argument_errors.h"
#include "bridge/json_encoding.h"

namespace nerova {
namespace {

// Decodes in declaration order; the first failing argument decides.
Result<DecodedArgs> decode_args(const CommandEntry& entry, const BridgeCall& call) {
    DecodedArgs decoded;
    // A byte body has no keys to look up: the first required argument fails the call, while a
    // command with only optional ones still runs, with none set.
    if (std::holds_alternative<BytesPayload>(call.args)) {
        for (const ArgSpec& wanted : entry.args) {
            if (wanted.need == ArgNeed::Required) return failure(bytes_payload_text(entry.name, wanted.key));
        }
        return decoded;
    }
    const Json& object = std::get<Json>(call.args);
    for (const ArgSpec& wanted : entry.args) {
        const Json* found = nullptr;
        // Arguments that are not an object, such as null or an array, count as having no keys.
        if (object.is_object()) {
            auto it = object.find(wanted.key);
            if (it != object.end()) found = &*it;
        }
        if (found == nullptr) {
            // Only an absent key is skipped. An optional key sent as null is found, and fails the
            // type check below as a "unit value".
            if (wanted.need == ArgNeed::Optional) continue;
            return failure(missing_key_text(entry.name, wanted.key));
        }
        if (wanted.type == ArgType::Boolean) {
            if (!found->is_boolean()) return failure(wrong_type_text(entry.name, wanted.key, *found, wanted.type));
            decoded.add(wanted.key, found->get<bool>());
        } else if (wanted.type == ArgType::Array) {
            if (!found->is_array()) return failure(wrong_type_text(entry.name, wanted.key, *found, wanted.type));
            decoded.add(wanted.key, *found);
        } else {
            if (!found->is_string()) return failure(wrong_type_text(entry.name, wanted.key, *found, wanted.type));
            decoded.add(wanted.key, found->get<std::string>());
        }
    }
    return decoded;
}

BridgeAnswer failure_answer(const std::string& text) { return {OutcomeKind::Failure, encode_json(Json(text))}; }

}  // namespace

BridgeAnswer dispatch(const CommandTable& table, const BridgeCall& call) {
    const CommandEntry* entry = table.find(call.command);
    if (entry == nullptr) return failure_answer(command_not_found_text(call.command));

    const Result<DecodedArgs> decoded = decode_args(*entry, call);
    if (!decoded.ok()) return failure_answer(decoded.error());

    // The encoding of the value is inside the try too, so a result that cannot be encoded becomes
    // a failure answer like a handler's exception.
    try {
        const CommandOutcome outcome = entry->handler(decoded.value());
        switch (outcome.kind) {
            case OutcomeKind::Success: return {OutcomeKind::Success, encode_json(outcome.value)};
            case OutcomeKind::Failure: return failure_answer(outcome.error);
            case OutcomeKind::NoAnswer: break;
        }
    } catch (const std::exception& unexpected) {
        // A handler bug must still answer the page once, never end the host.
        return failure_answer(unexpected.what());
    }
    return {OutcomeKind::NoAnswer, {}};
}

}  // namespace nerova
