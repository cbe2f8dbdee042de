#pragma once
// The wall clock as the journal and the boost's state count it.

#include <cstdint>

namespace nerova {

// Milliseconds since the Unix epoch.
std::int64_t epoch_milliseconds();

}  // namespace nerova
