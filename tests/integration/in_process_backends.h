#pragma once
// The program's implementations with the boost held by the keeper's own
// logic in the test's process, over the booster the keeper would build: the
// commands behave as in the window, with no keeper program to start.

#include <filesystem>
#include <memory>

#include "app/backends.h"
#include "keeper/daemon/booster_choice.h"
#include "keeper/daemon/in_process_keeper.h"

namespace nerova::testing_support {

inline Backends in_process_backends(BackendChoice choice, HiddenCommandRunner& runner,
                                    const std::filesystem::path& journal_file = {}) {
    const BoostSystem system = choice == BackendChoice::Windows ? BoostSystem::Windows : BoostSystem::Native;
    return pick_backends(choice, {.runner = runner, .journal_file = journal_file, .choose_file = {}, .keeper = {}},
                         std::make_unique<InProcessKeeper>(make_booster(system, runner, journal_file)));
}

}  // namespace nerova::testing_support
