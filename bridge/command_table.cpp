/*
 * Holds commands by name and the two shapes that pass through a handler: decoded arguments in, an
 * outcome out. The typed getters go through find, which throws for an unknown key, while has uses
 * lookup and can therefore ask about one that was left out. A CommandOutcome is built from a
 * Result, or by no_answer for the one kind that no Result can express.
 */
#include "bridge/command_table.h"

#include <stdexcept>

namespace nerova {

const DecodedArgs::Value* DecodedArgs::lookup(std::string_view key) const {
    // A linear walk, so the first of two values under one key wins.
    for (const auto& [name, value] : values_) {
        if (name == key) return &value;
    }
    return nullptr;
}

const DecodedArgs::Value& DecodedArgs::find(std::string_view key) const {
    if (const Value* value = lookup(key)) return *value;
    throw std::logic_error("no argument `" + std::string(key) + "` was declared");
}

bool DecodedArgs::has(std::string_view key) const { return lookup(key) != nullptr; }

bool DecodedArgs::boolean(std::string_view key) const {
    const Value& value = find(key);
    if (const bool* flag = std::get_if<bool>(&value)) return *flag;
    throw std::logic_error("argument `" + std::string(key) + "` is not a boolean");
}

const std::string& DecodedArgs::string(std::string_view key) const {
    const Value& value = find(key);
    if (const std::string* text = std::get_if<std::string>(&value)) return *text;
    throw std::logic_error("argument `" + std::string(key) + "` is not a string");
}

const Json& DecodedArgs::array(std::string_view key) const {
    const Value& value = find(key);
    // Tests which alternative the variant holds, not that the Json itself is an array.
    if (const Json* members = std::get_if<Json>(&value)) return *members;
    throw std::logic_error("argument `" + std::string(key) + "` is not an array");
}

std::string_view arg_type_name(ArgType type) {
    switch (type) {
        case ArgType::Boolean: return "boolean";
        case ArgType::Array: return "array";
        case ArgType::String: break;
    }
    return "string";
}

CommandOutcome::CommandOutcome(Result<Json> result) {
    if (result.ok()) {
        value = std::move(result).value();
    } else {
        kind = OutcomeKind::Failure;
        error = result.error();
    }
}

CommandOutcome::CommandOutcome(const Result<void>& result) {
    if (!result.ok()) {
        kind = OutcomeKind::Failure;
        error = result.error();
    }
}

CommandOutcome CommandOutcome::no_answer() {
    CommandOutcome outcome;
    outcome.kind = OutcomeKind::NoAnswer;
    return outcome;
}

void CommandTable::add(std::string name, std::vector<ArgSpec> args, CommandHandler handler) {
    if (entries_.contains(name)) throw std::logic_error("command " + name + " is registered twice");
    // The entry moves from name in the same call, where the order of arguments is unspecified, so
    // the key needs its own copy first.
    std::string key = name;
    entries_.emplace(std::move(key), CommandEntry{std::move(name), std::move(args), std::move(handler)});
}

const CommandEntry* CommandTable::find(std::string_view name) const {
    auto it = entries_.find(name);
    // Map nodes stay put, so the pointer survives later add calls.
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandTable::names() const {
    std::vector<std::string> out;
    // The map iterates in key order, so the names come out sorted.
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
}

}  // namespace nerova
