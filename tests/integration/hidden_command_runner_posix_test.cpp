#include <dirent.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/action_result.h"
#include "base/hidden_command_runner.h"
#include "base/unicode_text.h"
#include "path_prefix.h"

namespace nerova {
namespace {

class PosixRunner : public ::testing::Test {
protected:
    testing_support::PathPrefix path_{NEROVA_RUNNER_PROGRAMS_DIR};
    HiddenCommandRunner& runner_ = system_runner();
};

int open_descriptor_count() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir) != nullptr) ++count;
        ::closedir(dir);
    }
    return count;
}

TEST_F(PosixRunner, ReportsExitCodesOfBothPrimitives) {
    for (std::uint32_t code : {0U, 1U, 3U, 255U}) {
        const auto run = runner_.run_hidden("exit-with", {std::to_string(code)});
        ASSERT_TRUE(run.ok()) << code;
        EXPECT_EQ(run.value(), code);

        const auto captured = runner_.capture_hidden("exit-with", {std::to_string(code)});
        ASSERT_TRUE(captured.ok()) << code;
        EXPECT_EQ(captured.value().exit_code, code);
    }
}

TEST_F(PosixRunner, PassesEachArgumentAsItIs) {
    const auto captured = runner_.capture_hidden(
        "print-args", {"", "two words", "quote\"inside", "back\\slash\\", "-Command", "$x=1; Write-Output 'é'"});
    ASSERT_TRUE(captured.ok());
    EXPECT_EQ(captured.value().stdout_bytes,
              "6[][two words][quote\"inside][back\\slash\\][-Command][$x=1; Write-Output 'é']");
}

TEST_F(PosixRunner, DrainsSeveralMegabytesOnBothPipes) {
    constexpr std::size_t kBytes = 4 * 1024 * 1024;
    const auto captured = runner_.capture_hidden("flood-both", {std::to_string(kBytes)});
    ASSERT_TRUE(captured.ok());
    const auto& out = captured.value();
    EXPECT_EQ(out.exit_code, 0U);
    EXPECT_EQ(out.stdout_bytes, std::string(kBytes, 'o'));
    EXPECT_EQ(out.stderr_bytes, std::string(kBytes, 'e'));
}

TEST_F(PosixRunner, CapturedStandardInputIsTheNullDevice) {
    const auto captured = runner_.capture_hidden("read-stdin", {});
    ASSERT_TRUE(captured.ok());
    EXPECT_EQ(captured.value().stdout_bytes, "end");
}

TEST_F(PosixRunner, InvalidUtf8OutputBecomesReplacementCharacters) {
    const auto captured = runner_.capture_hidden("print-invalid-utf8", {});
    ASSERT_TRUE(captured.ok());
    EXPECT_EQ(lossy_text(captured.value().stdout_bytes), "caf\uFFFD \uFFFDok");
}

TEST_F(PosixRunner, MissingProgramIsOsErrorTwoWithTheSystemText) {
    const std::string missing = "nerova-no-such-program";
    for (const StartFailure& failure :
         {runner_.run_hidden(missing, {}).error(), runner_.capture_hidden(missing, {"x"}).error()}) {
        EXPECT_EQ(failure.os_error, 2);
        EXPECT_EQ(start_error_text(failure), "No such file or directory (os error 2)");
    }
}

TEST_F(PosixRunner, NoExtensionIsAdded) {
    // "exit-with" exists; "exit-with.exe" does not and must not be guessed either way.
    EXPECT_FALSE(runner_.run_hidden("exit-with.exe", {"0"}).ok());
}

TEST_F(PosixRunner, LeavesNoDescriptorOrChildBehindOnAnyPath) {
    const int before = open_descriptor_count();
    (void)runner_.run_hidden("exit-with", {"1"});
    (void)runner_.capture_hidden("exit-with", {"2"});
    (void)runner_.capture_hidden("print-invalid-utf8", {});
    (void)runner_.capture_hidden("nerova-no-such-program", {});
    (void)runner_.run_hidden("nerova-no-such-program", {});
    EXPECT_EQ(open_descriptor_count(), before);
    // Every child was waited for: none is left to reap.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(PosixRunner, ActionFormsThroughARealProgram) {
    EXPECT_EQ(run_windows_command(runner_, "exit-with", {"1"}, "fait ✓").error(),
              "Commande Windows échouée: exit-with");
    auto launched = launch_windows_tool(runner_, "exit-with", std::string("0"), "Gestionnaire des tâches");
    ASSERT_TRUE(launched.ok());
    EXPECT_EQ(launched.value().message, "Gestionnaire des tâches lancé ✓");
    EXPECT_EQ(launch_windows_tool(runner_, "nerova-no-such-program", std::nullopt, "Outil").error(),
              "No such file or directory (os error 2)");
}

}  // namespace
}  // namespace nerova
