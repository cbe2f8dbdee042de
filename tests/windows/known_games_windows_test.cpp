// The Windows build's game table: every executable a Windows process may
// carry, and none of the native Linux names.

#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

#include "monitoring/known_games.h"

namespace nerova {
namespace {

TEST(WindowsKnownGames, HoldsTheThirtyFourWindowsExecutablesOnly) {
    const auto games = known_games();
    EXPECT_EQ(games.size(), 34U);
    for (const KnownGame& game : games) {
        EXPECT_TRUE(std::string_view(game.exe).ends_with(".exe")) << game.exe;
    }
    for (const std::string_view linux_name : {"cs2", "dota2", "minecraft-launcher"}) {
        EXPECT_TRUE(std::none_of(games.begin(), games.end(), [linux_name](const KnownGame& game) {
            return game.exe == linux_name;
        })) << linux_name;
    }
    EXPECT_EQ(game_exe_names("RainbowSix.exe"),
              (std::vector<std::string_view>{"RainbowSix.exe", "RainbowSix_Vulkan.exe"}));
    EXPECT_EQ(game_exe_names("cs2.exe"), std::vector<std::string_view>{"cs2.exe"});
}

}  // namespace
}  // namespace nerova
