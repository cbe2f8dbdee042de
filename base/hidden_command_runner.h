#pragma once
// Starts a program hidden, waits for it, and reports its exit code (and
// output when captured). One implementation per platform.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace nerova {

// Why a program gave no answer: it could not be started, or it outlived
// the deadline of its capture and was ended.
struct StartFailure {
    int os_error = 0;            // errno on POSIX, GetLastError() on Windows
    std::string system_message;  // the system's text for that code, no trailing line break
    bool timed_out = false;
};

inline constexpr const char* kTimedOutText = "Le programme n’a pas répondu à temps.";

// Each captured stream keeps at most this much; the rest is read and dropped.
inline constexpr std::size_t kCaptureLimitBytes = std::size_t{4} * 1024 * 1024;

using CaptureDeadline = std::optional<std::chrono::milliseconds>;

// Queries the host answers the page with (probes, the active power plan):
// a stuck one must not hold a call for ever.
inline constexpr std::chrono::milliseconds kQueryDeadline{5000};

// "<system message> (os error N)", or kTimedOutText.
std::string start_error_text(const StartFailure& failure);

struct CapturedOutput {
    std::uint32_t exit_code = 0;
    std::string stdout_bytes;
    std::string stderr_bytes;
};

class HiddenCommandRunner {
public:
    virtual ~HiddenCommandRunner() = default;
    // The exit code. On POSIX the program is found on PATH; on Windows a
    // bare name is taken from the system folder (system_program_path.h).
    // Children get stdin from the null device and nothing else of ours but
    // stderr; on POSIX their stdout goes there too.
    virtual Result<std::uint32_t, StartFailure> run_hidden(const std::string& program,
                                                           const std::vector<std::string>& args) = 0;
    // stdout and stderr drained together, each capped at kCaptureLimitBytes.
    // Past the deadline (none: wait as long as it takes) the child and what
    // it started are ended and the answer is a timed-out failure.
    virtual Result<CapturedOutput, StartFailure> capture_hidden(const std::string& program,
                                                                const std::vector<std::string>& args,
                                                                CaptureDeadline deadline) = 0;
    // Starts a program the user keeps open (a tool) and returns at once; the
    // program outlives the call and is reaped when it ends.
    virtual Result<void, StartFailure> start_detached(const std::string& program,
                                                      const std::vector<std::string>& args) = 0;
};

// The platform's runner (hidden_command_runner_posix.cpp / _windows.cpp).
HiddenCommandRunner& system_runner();

}  // namespace nerova
