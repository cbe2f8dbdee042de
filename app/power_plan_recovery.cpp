/*
 * Ties the saved scheme to its file before asking whether one is held, then restores it; nothing
 * held counts as success, and a restore error is passed on.
 */
#include "app/power_plan_recovery.h"

#include "actions/game_profile.h"

namespace nerova {

Result<void> recover_power_plan(HiddenCommandRunner& runner, SavedPowerScheme& saved,
                                const std::filesystem::path& data_folder) {
    saved.keep_in(data_folder / kPowerPlanFileName);
    if (!saved.held()) return {};
    const Result<std::string> restored = restore_windows_profile(runner, saved);
    if (!restored.ok()) return failure(restored.error());
    return {};
}

}  // namespace nerova
