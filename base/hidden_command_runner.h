#pragma once
// Starts a program hidden, waits for it, and reports its exit code (and
// output when captured). One implementation per platform.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace nerova {

struct StartFailure {
    int os_error = 0;            // errno on POSIX, GetLastError() on Windows
    std::string system_message;  // the system's text for that code, no trailing line break
};

struct CapturedOutput {
    std::uint32_t exit_code = 0;
    std::string stdout_bytes;
    std::string stderr_bytes;
};

using RunResult = std::variant<std::uint32_t, StartFailure>;
using CaptureResult = std::variant<CapturedOutput, StartFailure>;

class HiddenCommandRunner {
public:
    virtual ~HiddenCommandRunner() = default;
    // Program found by the system's usual search, no directory or extension added.
    virtual RunResult run_hidden(const std::string& program, const std::vector<std::string>& args) = 0;
    // stdin from the null device; stdout and stderr drained together.
    virtual CaptureResult capture_hidden(const std::string& program, const std::vector<std::string>& args) = 0;
};

// The platform's runner (hidden_command_runner_posix.cpp / _windows.cpp).
HiddenCommandRunner& system_runner();

// "<system message> (os error N)"
std::string start_error_text(const StartFailure& failure);

}  // namespace nerova
