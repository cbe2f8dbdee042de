/*
 * Asks getpid on each call, so a forked child gets its own id.
 */
#include <unistd.h>

#include "base/process_id.h"

namespace nerova {

std::uint32_t own_process_id() { return static_cast<std::uint32_t>(::getpid()); }

}  // namespace nerova
