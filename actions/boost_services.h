#pragma once
// The real services behind DesktopBoost on Linux: power-profiles-daemon on
// the system bus and Feral GameMode on the session bus.

#include "actions/desktop_boost.h"

namespace nerova {

// `find_game` lists the game's processes (the game scan's name rule).
BoostServices linux_boost_services(std::function<std::vector<std::uint32_t>(const std::string&)> find_game);

// The application id power-profiles-daemon shows beside a hold.
inline constexpr const char* kPowerHoldApplicationId = "nerova-frameforge";

}  // namespace nerova
