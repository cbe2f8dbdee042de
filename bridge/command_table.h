#pragma once
// The host's command table: each command is a plain function over arguments
// decoded by name that answers a JSON value or an error text.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/result.h"
#include "bridge/json_encoding.h"

namespace nerova {

// Array: a JSON array, whose members the command checks itself.
enum class ArgType { Boolean, String, Array };

// "boolean", "string", "array": as the page's command map spells them.
std::string_view arg_type_name(ArgType type);

// An optional argument may be left out; sent, it must have its type.
enum class ArgNeed { Required, Optional };

struct ArgSpec {
    std::string key;
    ArgType type;
    ArgNeed need = ArgNeed::Required;
};

// A command's arguments, each under the key the command declared. Asking
// for a key it did not declare, or as another type, is a programming error:
// it throws std::logic_error.
class DecodedArgs {
public:
    using Value = std::variant<bool, std::string, Json>;

    void add(std::string key, Value value) { values_.emplace_back(std::move(key), std::move(value)); }
    bool boolean(std::string_view key) const;
    const std::string& string(std::string_view key) const;
    const Json& array(std::string_view key) const;
    // An optional argument: whether the call sent it.
    bool has(std::string_view key) const;
    std::optional<bool> optional_boolean(std::string_view key) const {
        return has(key) ? std::optional<bool>(boolean(key)) : std::nullopt;
    }
    std::size_t size() const { return values_.size(); }

private:
    const Value* lookup(std::string_view key) const;
    const Value& find(std::string_view key) const;

    std::vector<std::pair<std::string, Value>> values_;
};

// How a call ends, for the dispatcher and the page alike. `NoAnswer` is only
// for a command whose process ends before it could answer (restart).
enum class OutcomeKind { Success, Failure, NoAnswer };

// What a handler gives back: its result, or no answer at all.
struct CommandOutcome {
    OutcomeKind kind = OutcomeKind::Success;
    Json value;         // Success
    std::string error;  // Failure

    CommandOutcome(Result<Json> result);
    // A success without a value answers null.
    CommandOutcome(const Result<void>& result);
    static CommandOutcome no_answer();

private:
    CommandOutcome() = default;
};

using CommandHandler = std::function<CommandOutcome(const DecodedArgs&)>;

struct CommandEntry {
    std::string name;
    std::vector<ArgSpec> args;
    CommandHandler handler;
};

class CommandTable {
public:
    // A name registered twice is a programming error: throws std::logic_error
    // and keeps the first.
    void add(std::string name, std::vector<ArgSpec> args, CommandHandler handler);
    const CommandEntry* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, CommandEntry, std::less<>> entries_;
};

}  // namespace nerova
