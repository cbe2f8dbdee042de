/*
 * Reads the system clock, which can jump back when the time is changed.
 */
#include "base/clock.h"

#include <chrono>

namespace nerova {

std::int64_t epoch_milliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace nerova
