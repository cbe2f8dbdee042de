#include "base/hidden_command_runner.h"

namespace nerova {

std::string start_error_text(const StartFailure& failure) {
    return failure.system_message + " (os error " + std::to_string(failure.os_error) + ")";
}

}  // namespace nerova
