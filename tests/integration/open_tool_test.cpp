// A tool the user keeps open never holds up the page's other calls.

#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "app/command_registry.h"
#include "base/hidden_command_runner.h"
#include "bridge/bridge.h"
#include "bridge/call_pool.h"
#include "fake_windows.h"
#include "in_process_backends.h"

namespace nerova {
namespace {

using testing_support::FakeWindowsTest;

class OpenToolTest : public FakeWindowsTest {};

TEST_F(OpenToolTest, APollIsAnsweredWhileTaskManagerStaysOpen) {
    stay_open("taskmgr.exe", 60);
    Backends backends = testing_support::in_process_backends(BackendChoice::Windows, system_runner());
    const CommandTable table = build_command_table(system_runner(), backends, [] {});
    std::promise<BridgeAnswer> tool_answer;
    std::promise<BridgeAnswer> poll_answer;
    CallPool pool;
    pool.post([&] { tool_answer.set_value(dispatch(table, {"run_optimization", Json{{"action", "open_taskmgr"}}})); });
    const BridgeAnswer opened = tool_answer.get_future().get();
    EXPECT_EQ(opened.kind, OutcomeKind::Success) << opened.json;
    EXPECT_EQ(opened.json, R"({"ok":true,"message":"Gestionnaire des tâches lancé ✓","opened":true})");

    // The tool runs on its own: wait until it says so.
    for (int attempt = 0; attempt < 1000 && running_pids().empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(running_pids().size(), 1U);

    pool.post([&] {
        poll_answer.set_value(
            dispatch(table, {"monitoring_state", Json{{"includeSnapshot", true}, {"includeGame", true}}}));
    });
    const BridgeAnswer polled = poll_answer.get_future().get();
    EXPECT_EQ(polled.kind, OutcomeKind::Success) << polled.json;
    // Answered while the tool is still open: it has not ended on its own.
    EXPECT_TRUE(ended_pids().empty());
    EXPECT_EQ(::kill(running_pids().front(), 0), 0);
}

}  // namespace
}  // namespace nerova
