/*
 * Here the native booster is the same PowercfgBooster that BoostSystem::Windows selects, given the
 * same journal path.
 */
#include "boost/powercfg_booster.h"
#include "keeper/daemon/booster_choice.h"

namespace nerova {

std::unique_ptr<Booster> native_booster(HiddenCommandRunner& runner, const std::filesystem::path& journal_file) {
    return std::make_unique<PowercfgBooster>(runner, journal_file);
}

}  // namespace nerova
