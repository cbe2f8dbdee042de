#pragma once
// The host's command table: each command is a plain function over decoded
// arguments that answers a JSON value or an error text.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bridge/json_encoding.h"

namespace nerova {

enum class ArgType { Boolean, String };

struct ArgSpec {
    std::string key;
    ArgType type;
};

// Argument values in the order the command declares them.
class DecodedArgs {
public:
    DecodedArgs() = default;
    explicit DecodedArgs(std::vector<std::variant<bool, std::string>> values) : values_(std::move(values)) {}

    bool boolean(std::size_t index) const { return std::get<bool>(values_.at(index)); }
    const std::string& string(std::size_t index) const { return std::get<std::string>(values_.at(index)); }
    std::size_t size() const { return values_.size(); }

private:
    std::vector<std::variant<bool, std::string>> values_;
};

// What a handler gives back. `NoAnswer` is only for a command whose process
// ends before it could answer (restart).
struct CommandOutcome {
    enum class Kind { Success, Failure, NoAnswer };

    Kind kind = Kind::Success;
    Json value;          // Success
    std::string error;   // Failure

    static CommandOutcome success(Json v) { return {Kind::Success, std::move(v), {}}; }
    static CommandOutcome failure(std::string text) { return {Kind::Failure, nullptr, std::move(text)}; }
    static CommandOutcome no_answer() { return {Kind::NoAnswer, nullptr, {}}; }
};

using CommandHandler = std::function<CommandOutcome(const DecodedArgs&)>;

struct CommandEntry {
    std::string name;
    std::vector<ArgSpec> args;
    CommandHandler handler;
};

class CommandTable {
public:
    void add(std::string name, std::vector<ArgSpec> args, CommandHandler handler) {
        std::string key = name;
        entries_.insert_or_assign(std::move(key), CommandEntry{std::move(name), std::move(args), std::move(handler)});
    }
    const CommandEntry* find(std::string_view name) const {
        auto it = entries_.find(std::string(name));
        return it == entries_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, entry] : entries_) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, CommandEntry> entries_;
};

}  // namespace nerova
