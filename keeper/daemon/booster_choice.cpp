/*
 * Picks the Windows programs when asked for by name, on any system, and otherwise defers to the
 * native_booster built for this one.
 */
#include "keeper/daemon/booster_choice.h"

#include "boost/powercfg_booster.h"

namespace nerova {

std::unique_ptr<Booster> make_booster(BoostSystem system, HiddenCommandRunner& runner,
                                      const std::filesystem::path& journal_file) {
    if (system == BoostSystem::Windows) return std::make_unique<PowercfgBooster>(runner, journal_file);
    return native_booster(runner, journal_file);
}

}  // namespace nerova
