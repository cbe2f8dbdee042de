#pragma once
// The fixed table of optimization actions the Optimization Lab can run.

#include <string>
#include <string_view>
#include <vector>

namespace nerova {

enum class ActionKind { SettingsPage, Tool, Command, Script };

struct OptimizationAction {
    std::string name;
    ActionKind kind;
    // Settings page: the ms-settings: URI. Otherwise the program to start.
    std::string target;
    // Tools: none or one. Scripts: "-NoProfile", "-Command", the script.
    std::vector<std::string> args;
    // Label (pages, tools), success message (commands), or the start of the
    // success message (scripts).
    std::string text;
    // Scripts only: whether the output goes into the message, what follows
    // it, and the text for a non-zero exit code.
    bool captures_output = false;
    std::string message_suffix;
    std::string failure_text;
};

const std::vector<OptimizationAction>& optimization_actions();

// Exact, case-sensitive match over the whole name.
const OptimizationAction* find_optimization_action(std::string_view name);

}  // namespace nerova
