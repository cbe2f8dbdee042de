/*
 * Turns a StartFailure into a single message.
 */
#include "base/hidden_command_runner.h"

namespace nerova {

std::string start_error_text(const StartFailure& failure) {
    // Tested first, since timeouts also carry an os_error, left out here.
    if (failure.timed_out) return kTimedOutText;
    return failure.system_message + " (os error " + std::to_string(failure.os_error) + ")";
}

}  // namespace nerova
