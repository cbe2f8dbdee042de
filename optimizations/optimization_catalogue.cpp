#include "optimizations/optimization_catalogue.h"

// The rows come from ui/src/features/lab/actionTable.json, generated at
// configure time (cmake/action_table.cmake).
#include "windows_action_table.h"

namespace nerova {

const std::vector<OptimizationAction>& optimization_actions() {
    static const std::vector<OptimizationAction> table = windows_action_table();
    return table;
}

const OptimizationAction* find_optimization_action(std::string_view name) {
    for (const auto& action : optimization_actions()) {
        if (action.name == name) return &action;
    }
    return nullptr;
}

}  // namespace nerova
