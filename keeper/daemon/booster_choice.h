#pragma once
// Which booster holds a boost: decided here, in the keeper, and nowhere else
// (booster_choice.cpp; this system's own in booster_choice_linux.cpp,
// booster_choice_windows.cpp).

#include <filesystem>
#include <memory>

#include "base/hidden_command_runner.h"
#include "boost/booster.h"

namespace nerova {

// Native: this system's own means. Windows: the Windows programs, started
// through the runner on any system (how their fakes check them here).
enum class BoostSystem { Native, Windows };

// `journal_file` is the journal of changes, where the boost says what it
// changed; empty keeps it in memory only.
std::unique_ptr<Booster> make_booster(BoostSystem system, HiddenCommandRunner& runner,
                                      const std::filesystem::path& journal_file);

// This system's own booster.
std::unique_ptr<Booster> native_booster(HiddenCommandRunner& runner, const std::filesystem::path& journal_file);

}  // namespace nerova
