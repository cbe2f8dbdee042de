#pragma once
// The command bridge: looks a call up in the table, decodes its arguments,
// runs the handler and encodes the one answer.

#include <string>
#include <variant>

#include "bridge/command_table.h"

namespace nerova {

// The page sent a raw byte body instead of a JSON argument object.
struct BytesPayload {};

struct BridgeCall {
    std::string command;
    std::variant<Json, BytesPayload> args;  // Json: normally an object
};

struct BridgeAnswer {
    OutcomeKind kind = OutcomeKind::Success;
    std::string json;  // compact UTF-8 JSON: the value, or the error text as a JSON string; empty for NoAnswer
};

BridgeAnswer dispatch(const CommandTable& table, const BridgeCall& call);

}  // namespace nerova
