#pragma once
// The 16 × 16 window icon, compiled into the program.

#include "host/shell.h"

namespace nerova {

WindowIcon window_icon();

}  // namespace nerova
