#pragma once
// A HiddenCommandRunner that answers from a script and records every request.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "base/hidden_command_runner.h"

namespace nerova::testing_support {

struct RunnerRequest {
    std::string program;
    std::vector<std::string> args;
    bool captured = false;
    bool operator==(const RunnerRequest&) const = default;
};

class ScriptedRunner final : public HiddenCommandRunner {
public:
    // Answers are used in order; when they run out, every call is a start failure (error 2).
    void will_exit(std::uint32_t code, std::string out = {}) { answers_.push_back(CapturedOutput{code, std::move(out), {}}); }
    void will_fail_to_start(int code, std::string message) { answers_.push_back(StartFailure{code, std::move(message)}); }

    RunResult run_hidden(const std::string& program, const std::vector<std::string>& args) override {
        requests.push_back({program, args, false});
        auto answer = next();
        if (auto* failure = std::get_if<StartFailure>(&answer)) return *failure;
        return std::get<CapturedOutput>(answer).exit_code;
    }
    CaptureResult capture_hidden(const std::string& program, const std::vector<std::string>& args) override {
        requests.push_back({program, args, true});
        return next();
    }

    std::vector<RunnerRequest> requests;

private:
    CaptureResult next() {
        if (answers_.empty()) return StartFailure{2, "No such file or directory"};
        CaptureResult answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    std::deque<CaptureResult> answers_;
};

}  // namespace nerova::testing_support
