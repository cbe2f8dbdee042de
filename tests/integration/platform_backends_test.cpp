// What the page is told it runs on, through the program's own wiring of either implementations.

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "../unit/scripted_runner.h"
#include "app/backends.h"
#include "app/command_registry.h"
#include "bridge/bridge.h"
#include "monitoring/platform_info.h"

namespace nerova {
namespace {

// Goes the way a page call goes: pick the backends, build the command table, dispatch
// platform_info and parse the JSON answer. The runner is passed by reference and must outlive the
// call.
Json platform_answer(BackendChoice choice, testing_support::ScriptedRunner& runner) {
    Backends backends = pick_backends(
        choice, {runner, {}, []() -> Result<std::optional<std::string>> { return std::optional<std::string>(); }, {}});
    const CommandTable table = build_command_table(runner, backends, [] {});
    return Json::parse(dispatch(table, {"platform_info", Json::object()}).json);
}

// The Windows implementations speak for Windows on any system: the journeys
// that run them through their fakes keep the Windows texts.
TEST(PlatformInfo, WindowsImplementationsAnswerWindows) {
    testing_support::ScriptedRunner runner;
    EXPECT_EQ(platform_answer(BackendChoice::Windows, runner)["system"], "windows");
}

#ifndef _WIN32
// A value of XDG_CURRENT_DESKTOP and the desktop name the page should get for it.
struct DesktopCase {
    const char* current_desktop;
    const char* desktop;
};

TEST(PlatformInfo, NativeImplementationsAnswerLinuxAndTheRunningDesktop) {
    const char* saved = std::getenv("XDG_CURRENT_DESKTOP");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::optional<std::string> kept = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    // The variable may hold a colon-separated list: "ubuntu:GNOME" gives gnome. An unlisted
    // desktop and an empty value both give "other".
    for (const DesktopCase& c : {DesktopCase{"ubuntu:GNOME", "gnome"}, DesktopCase{"KDE", "kde"},
                                 DesktopCase{"XFCE", "other"}, DesktopCase{"", "other"}}) {
        ::setenv("XDG_CURRENT_DESKTOP", c.current_desktop, 1);
        testing_support::ScriptedRunner runner;
        const Json answer = platform_answer(BackendChoice::Native, runner);
        EXPECT_EQ(answer["system"], "linux") << c.current_desktop;
        EXPECT_EQ(answer["desktop"], c.desktop) << c.current_desktop;
    }
    // The checks in the loop are EXPECT, which do not leave the test, so a mismatch still gets
    // here and the environment is put back.
    if (kept) {
        ::setenv("XDG_CURRENT_DESKTOP", kept->c_str(), 1);
    } else {
        ::unsetenv("XDG_CURRENT_DESKTOP");
    }
}
#else
// In a Windows build the native choice is the Windows one, so both choices give the same system.
TEST(PlatformInfo, NativeImplementationsAnswerWindows) {
    testing_support::ScriptedRunner runner;
    EXPECT_EQ(platform_answer(BackendChoice::Native, runner)["system"], "windows");
}
#endif

}  // namespace
}  // namespace nerova
