#pragma once
// Running one optimization action, and which actions this system offers: the
// contract each system implements (windows_action_runner.h,
// linux_action_runner.h).

#include <string>
#include <vector>

#include "optimizations/action_result.h"

namespace nerova {

class ActionRunner {
public:
    virtual ~ActionRunner() = default;

    // "Action inconnue: <name>" for a name outside the table; nothing starts.
    virtual Result<ActionResult> run(const std::string& action_name) = 0;
    // The names action_support answers, in the table's order.
    virtual std::vector<std::string> supported() const = 0;
};

}  // namespace nerova
