#pragma once
// Starts a program hidden, waits for it, and reports its exit code (and
// output when captured). One implementation per platform.

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"

namespace nerova {

// Why a program could not be started: what the start-up error texts need.
struct StartFailure {
    int os_error = 0;            // errno on POSIX, GetLastError() on Windows
    std::string system_message;  // the system's text for that code, no trailing line break
};

// "<system message> (os error N)"
std::string start_error_text(const StartFailure& failure);

struct CapturedOutput {
    std::uint32_t exit_code = 0;
    std::string stdout_bytes;
    std::string stderr_bytes;
};

class HiddenCommandRunner {
public:
    virtual ~HiddenCommandRunner() = default;
    // The exit code. Program found by the system's usual search, no
    // directory or extension added. On POSIX, stdin from the null device and
    // stdout onto our stderr.
    virtual Result<std::uint32_t, StartFailure> run_hidden(const std::string& program,
                                                           const std::vector<std::string>& args) = 0;
    // stdin from the null device; stdout and stderr drained together.
    virtual Result<CapturedOutput, StartFailure> capture_hidden(const std::string& program,
                                                                const std::vector<std::string>& args) = 0;
};

// The platform's runner (hidden_command_runner_posix.cpp / _windows.cpp).
HiddenCommandRunner& system_runner();

}  // namespace nerova
