#include "boost/dbus_booster.h"
#include "boost/journaled_booster.h"
#include "keeper/daemon/booster_choice.h"
#include "keeper/daemon/game_watch.h"

namespace nerova {

// power-profiles-daemon and GameMode; the journal says what they hold while
// it lasts.
std::unique_ptr<Booster> native_booster(HiddenCommandRunner&, const std::filesystem::path& journal_file) {
    std::unique_ptr<Booster> booster = std::make_unique<DbusBooster>(dbus_boost_services(running_game_processes));
    if (journal_file.empty()) return booster;
    return std::make_unique<JournaledBooster>(std::move(booster), journal_file);
}

}  // namespace nerova
