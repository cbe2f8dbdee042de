#pragma once
// The optimization actions with their changes journaled: the value before
// is read and written down before an action changes a setting, its outcome
// after; cleaning that cannot be given back is written down as final.
// Opening a tool or a settings page changes nothing and writes nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "journal/change_journal.h"
#include "journal/journal.h"
#include "optimizations/action_runner.h"
#include "optimizations/setting_access.h"

namespace nerova {

enum class ActionSystem { Windows, Linux };

// The change `action_name` makes on that system (its `before` left to be
// read), or nothing when it changes no setting.
std::optional<Change> action_change(ActionSystem system, std::string_view action_name);

// Actions whose work cannot be given back.
bool action_is_final(std::string_view action_name);

// The first whole number in a result's message: the count of what went.
std::int64_t message_count(std::string_view message);

class JournaledActions final : public ActionRunner {
public:
    JournaledActions(std::unique_ptr<ActionRunner> inner, ActionSystem system, SettingAccess& settings,
                     Journal& journal)
        : inner_(std::move(inner)), system_(system), settings_(settings), journal_(journal) {}

    // A value before that cannot be read or written down stops the action:
    // it could not be undone.
    Result<ActionResult> run(const std::string& action_name) override;
    std::vector<std::string> supported() const override { return inner_->supported(); }

private:
    std::unique_ptr<ActionRunner> inner_;
    ActionSystem system_;
    SettingAccess& settings_;
    Journal& journal_;
};

}  // namespace nerova
