#pragma once
// The game picker over the window's own file chooser (on Linux, GTK's native
// chooser, through the desktop portal when there is one).

#include <functional>
#include <optional>
#include <string>

#include "integration/game_picker.h"

namespace nerova {

// The chooser: the chosen path, nothing when cancelled, or why no chooser
// could be shown.
using ChooseFile = std::function<Result<std::optional<std::string>>()>;

// The picked name and path follow the same rules as on Windows.
class ChooserPicker final : public GamePicker {
public:
    explicit ChooserPicker(ChooseFile choose) : choose_(std::move(choose)) {}
    Result<std::optional<PickedGame>> pick() override;

private:
    ChooseFile choose_;
};

}  // namespace nerova
