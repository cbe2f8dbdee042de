#pragma once
// The 16 × 16 window icon (PNG, RGBA), compiled into the program from
// app/resources/app-icon-16.png.

#include <span>

namespace nerova {

std::span<const unsigned char> window_icon_png();

}  // namespace nerova
