/*
 * Turns the chooser's three outcomes into a picker result: an error is passed on, a cancel becomes
 * an empty optional and a path becomes a game.
 */
#include "integration/chooser_picker.h"

#include "base/unicode_text.h"

namespace nerova {

Result<std::optional<PickedGame>> ChooserPicker::pick() {
    const auto chosen = choose_();
    if (!chosen.ok()) return failure(chosen.error());
    if (!chosen.value()) return std::optional<PickedGame>();
    return std::optional<PickedGame>(picked_game_from_path(lossy_text(*chosen.value())));
}

}  // namespace nerova
