// Which captures may be cut short: the queries the page polls have a
// deadline, the picker (the user is choosing) and the cleaning scripts none.

#include <functional>

#include <gtest/gtest.h>

#include "boost/powercfg_booster.h"
#include "integration/powershell_picker.h"
#include "monitoring/system_probes.h"
#include "monitoring/windows_probes.h"
#include "optimizations/windows_action_runner.h"
#include "scripted_runner.h"

namespace nerova {
namespace {

using testing_support::ScriptedRunner;

// `call` makes one component run its command through the given runner; an `expected` of
// std::nullopt means the capture may take as long as it needs.
struct DeadlineCase {
    const char* label;
    std::function<void(HiddenCommandRunner&)> call;
    CaptureDeadline expected;
};

TEST(CaptureDeadlines, QueriesHaveOneAndUserChoicesNone) {
    const std::vector<DeadlineCase> cases = {
        {"windows_gpu",
         [](HiddenCommandRunner& r) {
             (void)WindowsProbes(r, "127.0.0.1", [](const std::string&, std::chrono::milliseconds) {
                 // Gives an empty outcome at once, so the probe sends no real echo.
                 return EchoOutcome{};
             }).gpu_name();
         },
         kQueryDeadline},
        {"platform_gpu", [](HiddenCommandRunner& r) { (void)make_system_probes(r)->gpu_name(); }, kQueryDeadline},
        {"active_power_plan", [](HiddenCommandRunner& r) { (void)PowercfgBooster(r, {}).apply("game.exe", false); },
         kQueryDeadline},
        {"game_picker", [](HiddenCommandRunner& r) { (void)PowerShellPicker(r).pick(); }, std::nullopt},
        {"temp_clean", [](HiddenCommandRunner& r) { (void)WindowsActionRunner(r).run("temp_clean"); }, std::nullopt},
    };
    for (const DeadlineCase& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptedRunner runner;
        c.call(runner);
        // Stops the test here, since front() on an empty list would be undefined. Only the first
        // capture is compared.
        ASSERT_FALSE(runner.deadlines.empty());
        EXPECT_EQ(runner.deadlines.front(), c.expected);
        if (c.expected) {
            // The cases compare kQueryDeadline with itself, so this bound is what fails if the
            // constant grows past ten seconds.
            EXPECT_LE(*c.expected, std::chrono::seconds(10));
        }
    }
}

// The third field marks a timeout and replaces the system's message by a French sentence; without
// it the message stays and gets its number, as in `(os error 2)`.
TEST(CaptureDeadlines, ATimedOutCaptureReadsAsAFrenchText) {
    EXPECT_EQ(start_error_text(StartFailure{110, "Connection timed out", true}),
              "Le programme n’a pas répondu à temps.");
    EXPECT_EQ(start_error_text(StartFailure{2, "No such file or directory"}), "No such file or directory (os error 2)");
}

}  // namespace
}  // namespace nerova
