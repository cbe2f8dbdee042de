#pragma once
// This process's id, as the system numbers it.

#include <cstdint>

namespace nerova {

std::uint32_t own_process_id();

}  // namespace nerova
