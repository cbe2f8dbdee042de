/*
 * Stands in for the real command runner in tests, so no process is started. A test queues answers
 * first, then hands the runner to the code under test; each call logs its request and takes the
 * next answer from one shared queue. Afterwards the test reads the public logs.
 */
#pragma once
// A HiddenCommandRunner that answers from a script and records every request.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "base/hidden_command_runner.h"

namespace nerova::testing_support {

// Defaulted equality lets a test compare whole requests, including which kind of call was made:
// neither flag is set for run_hidden.
struct RunnerRequest {
    std::string program;
    std::vector<std::string> args;
    bool captured = false;
    bool detached = false;
    bool operator==(const RunnerRequest&) const = default;
};

class ScriptedRunner final : public HiddenCommandRunner {
public:
    // Answers are used in order; when they run out, every call is a start failure (error 2).
    void will_exit(std::uint32_t code, std::string out = {}) {
        answers_.push_back(CapturedOutput{code, std::move(out), {}});
    }
    void will_fail_to_start(int code, std::string message) {
        answers_.push_back(failure(StartFailure{code, std::move(message)}));
    }

    Result<std::uint32_t, StartFailure> run_hidden(const std::string& program,
                                                   const std::vector<std::string>& args) override {
        requests.push_back({program, args, false});
        // The queue holds full captures for every kind of call; here only the exit code is passed
        // on and any scripted output is dropped.
        const auto answer = next();
        if (!answer.ok()) return failure(answer.error());
        return answer.value().exit_code;
    }
    Result<CapturedOutput, StartFailure> capture_hidden(const std::string& program,
                                                        const std::vector<std::string>& args,
                                                        CaptureDeadline deadline) override {
        requests.push_back({program, args, true});
        // Only captures add a deadline, so an index into this list counts captures and does not
        // match the index in requests when other calls are mixed in.
        deadlines.push_back(deadline);
        return next();
    }
    // Consumes an answer like the others: only a start failure counts.
    Result<void, StartFailure> start_detached(const std::string& program,
                                              const std::vector<std::string>& args) override {
        requests.push_back({program, args, false, true});
        const auto answer = next();
        if (!answer.ok()) return failure(answer.error());
        return {};
    }

    std::vector<RunnerRequest> requests;
    std::vector<CaptureDeadline> deadlines;  // one per capture, in order

private:
    Result<CapturedOutput, StartFailure> next() {
        if (answers_.empty()) return failure(StartFailure{2, "No such file or directory"});
        // The answer is copied before pop_front, which destroys the queued element.
        Result<CapturedOutput, StartFailure> answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    std::deque<Result<CapturedOutput, StartFailure>> answers_;
};

}  // namespace nerova::testing_support
