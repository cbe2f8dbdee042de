/*
 * Runs small helper programs through the system's command runner and checks the exit codes, the
 * captured bytes, the start failures and what remains in the test process afterwards. The fixture
 * keeps a path prefix on the helpers' folder, so the tests name them without a folder. Several
 * tests look at state that belongs to the whole process, namely its open descriptors, its standard
 * input and its unreaped children. A test that changes one of these has to put it back before it
 * ends, or later tests in the same process would see it.
 */
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/hidden_command_runner.h"
#include "base/unicode_text.h"
#include "optimizations/action_result.h"
#include "path_prefix.h"

namespace nerova {
namespace {

class PosixRunner : public ::testing::Test {
protected:
    testing_support::PathPrefix path_{NEROVA_RUNNER_PROGRAMS_DIR};
    HiddenCommandRunner& runner_ = system_runner();
};

// The count includes the "." and ".." entries and the descriptor opendir itself holds. That
// surplus is the same at each call, so only the difference between two counts means something.
int open_descriptor_count() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir) != nullptr) ++count;
        ::closedir(dir);
    }
    return count;
}

TEST_F(PosixRunner, ReportsExitCodesOfBothPrimitives) {
    // 0 and 255 are the two ends of what a POSIX exit status can carry. A nonzero code is still an
    // ok result: error is kept for a program that gave no exit code to report.
    for (std::uint32_t code : {0U, 1U, 3U, 255U}) {
        const auto run = runner_.run_hidden("exit-with", {std::to_string(code)});
        ASSERT_TRUE(run.ok()) << code;
        EXPECT_EQ(run.value(), code);

        const auto captured = runner_.capture_hidden("exit-with", {std::to_string(code)}, std::nullopt);
        ASSERT_TRUE(captured.ok()) << code;
        EXPECT_EQ(captured.value().exit_code, code);
    }
}

TEST_F(PosixRunner, PassesEachArgumentAsItIs) {
    const auto captured = runner_.capture_hidden(
        "print-args", {"", "two words", "quote\"inside", "back\\slash\\", "-Command", "$x=1; Write-Output 'é'"},
        std::nullopt);
    ASSERT_TRUE(captured.ok());
    // The leading 6 is the number of arguments, then each one stands in brackets, so the empty one
    // shows as []. A shell in between would have expanded $x and cut the last one at the
    // semicolon.
    EXPECT_EQ(captured.value().stdout_bytes,
              "6[][two words][quote\"inside][back\\slash\\][-Command][$x=1; Write-Output 'é']");
}

TEST_F(PosixRunner, DrainsSeveralMegabytesOnBothPipes) {
    // 4 MiB on each stream is far more than a pipe holds. A runner that read one pipe to its end
    // before the other would leave the child blocked on the full one, and both would wait forever.
    constexpr std::size_t kBytes = 4 * 1024 * 1024;
    const auto captured = runner_.capture_hidden("flood-both", {std::to_string(kBytes)}, std::nullopt);
    ASSERT_TRUE(captured.ok());
    const auto& out = captured.value();
    EXPECT_EQ(out.exit_code, 0U);
    EXPECT_EQ(out.stdout_bytes, std::string(kBytes, 'o'));
    EXPECT_EQ(out.stderr_bytes, std::string(kBytes, 'e'));
}

TEST_F(PosixRunner, CapturedStandardInputIsTheNullDevice) {
    const auto captured = runner_.capture_hidden("read-stdin", {}, std::nullopt);
    ASSERT_TRUE(captured.ok());
    EXPECT_EQ(captured.value().stdout_bytes, "end");
}

TEST_F(PosixRunner, InvalidUtf8OutputBecomesReplacementCharacters) {
    const auto captured = runner_.capture_hidden("print-invalid-utf8", {}, std::nullopt);
    ASSERT_TRUE(captured.ok());
    EXPECT_EQ(lossy_text(captured.value().stdout_bytes), "caf\uFFFD \uFFFDok");
}

TEST_F(PosixRunner, MissingProgramIsOsErrorTwoWithTheSystemText) {
    const std::string missing = "nerova-no-such-program";
    for (const StartFailure& failure :
         {runner_.run_hidden(missing, {}).error(), runner_.capture_hidden(missing, {"x"}, std::nullopt).error()}) {
        // 2 is ENOENT on Linux, the same number the text below ends with.
        EXPECT_EQ(failure.os_error, 2);
        EXPECT_EQ(start_error_text(failure), "No such file or directory (os error 2)");
    }
}

TEST_F(PosixRunner, NoExtensionIsAdded) {
    // "exit-with" exists; "exit-with.exe" does not and must not be guessed either way.
    EXPECT_FALSE(runner_.run_hidden("exit-with.exe", {"0"}).ok());
}

TEST_F(PosixRunner, LeavesNoDescriptorOrChildBehindOnAnyPath) {
    // Taken before the first call, so a descriptor lost by a finished run, a capture or a failed
    // start shows up as a higher count at the end.
    const int before = open_descriptor_count();
    (void)runner_.run_hidden("exit-with", {"1"});
    (void)runner_.capture_hidden("exit-with", {"2"}, std::nullopt);
    (void)runner_.capture_hidden("print-invalid-utf8", {}, std::nullopt);
    (void)runner_.capture_hidden("nerova-no-such-program", {}, std::nullopt);
    (void)runner_.run_hidden("nerova-no-such-program", {});
    EXPECT_EQ(open_descriptor_count(), before);
    // Every child was waited for: none is left to reap.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    // ECHILD means there is no child at all. With a child still running, waitpid would have
    // returned 0, and with an unreaped one its pid.
    EXPECT_EQ(errno, ECHILD);
}

// Gone, or a zombie nobody reaps in this container: either way it runs no more.
bool process_ended(pid_t pid) {
    // The line reads pid, name in parentheses, then a one-letter state. No line to read means the
    // process is gone.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    // The name may itself contain spaces and parentheses, so the last one counts: in "41 (a) b) Z
    // 1" the state is found two characters after the second closing parenthesis.
    const auto state_at = line.rfind(')');
    return state_at != std::string::npos && state_at + 2 < line.size() && line[state_at + 2] == 'Z';
}

TEST_F(PosixRunner, PastTheDeadlineTheChildAndWhatItStartedAreEnded) {
    const std::string pid_file = ::testing::TempDir() + "nerova-stay-" + std::to_string(::getpid());
    // Two seconds leave the helper time to write the pid file before it is ended; the test needs
    // that pid to follow the grandchild.
    const auto captured = runner_.capture_hidden("stay-with-child", {pid_file}, std::chrono::seconds(2));
    ASSERT_FALSE(captured.ok());
    EXPECT_TRUE(captured.error().timed_out);
    EXPECT_EQ(start_error_text(captured.error()), "Le programme n’a pas répondu à temps.");
    std::ifstream in(pid_file);
    pid_t grandchild = 0;
    ASSERT_TRUE(in >> grandchild);
    std::remove(pid_file.c_str());
    // The signal reaches it in its own time.
    for (int attempt = 0; attempt < 1000 && !process_ended(grandchild); ++attempt) {
        // 1000 rounds of 10 ms allow about ten seconds before the check below fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(process_ended(grandchild));
    // The grandchild is not a child of this process, so this speaks of the helper alone: the
    // runner had reaped it before reporting the timeout.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);

    // The end of the output is not the end of the program: the deadline has to cover the wait for
    // the exit as well.
    const auto silent = runner_.capture_hidden("close-output-and-stay", {}, std::chrono::milliseconds(300));
    ASSERT_FALSE(silent.ok());
    EXPECT_TRUE(silent.error().timed_out);
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(PosixRunner, AQuickChildIsNotCutShortByItsDeadline) {
    const auto captured = runner_.capture_hidden("print-args", {"a"}, std::chrono::seconds(30));
    ASSERT_TRUE(captured.ok());
    EXPECT_EQ(captured.value().stdout_bytes, "1[a]");
}

TEST_F(PosixRunner, EachCapturedStreamIsCappedAndTheRestDrained) {
    constexpr std::size_t kBytes = kCaptureLimitBytes + 1024 * 1024;
    const auto captured = runner_.capture_hidden("flood-both", {std::to_string(kBytes)}, std::nullopt);
    ASSERT_TRUE(captured.ok());
    // Exit code 0 shows the helper could write everything. Had the runner stopped reading at the
    // limit, the helper would have blocked on a full pipe; had it closed the pipe, SIGPIPE would
    // have ended it.
    EXPECT_EQ(captured.value().exit_code, 0U);
    EXPECT_EQ(captured.value().stdout_bytes, std::string(kCaptureLimitBytes, 'o'));
    EXPECT_EQ(captured.value().stderr_bytes, std::string(kCaptureLimitBytes, 'e'));
}

// Our standard input is a pipe here, and a descriptor without close-on-exec
// is open: neither may reach a child.
TEST_F(PosixRunner, ChildrenGetTheNullDeviceAndOnlyTheStandardDescriptors) {
    int ends[2];
    // Plain pipe sets no close-on-exec flag, so both ends would survive an exec unless the runner
    // sees to it.
    ASSERT_EQ(::pipe(ends), 0);
    const int saved_stdin = ::dup(STDIN_FILENO);
    ASSERT_GE(saved_stdin, 0);
    ASSERT_EQ(::dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
    // An inherited descriptor keeps its number, so the child can probe this very one.
    const std::string leaked = std::to_string(ends[1]);

    // All three results are gathered before any is checked: a failing ASSERT leaves the test at
    // once, and standard input would stay replaced.
    const auto run_stdin = runner_.run_hidden("stdin-is-null", {});
    const auto run_fd = runner_.run_hidden("fd-is-closed", {leaked});
    const auto capture_fd = runner_.capture_hidden("fd-is-closed", {leaked}, std::nullopt);

    ::dup2(saved_stdin, STDIN_FILENO);
    ::close(saved_stdin);
    ::close(ends[0]);
    ::close(ends[1]);
    ASSERT_TRUE(run_stdin.ok());
    EXPECT_EQ(run_stdin.value(), 0U);
    ASSERT_TRUE(run_fd.ok());
    EXPECT_EQ(run_fd.value(), 0U);
    ASSERT_TRUE(capture_fd.ok());
    EXPECT_EQ(capture_fd.value().exit_code, 0U);
}

TEST_F(PosixRunner, ADetachedProgramAnswersAtOnceAndIsReaped) {
    const std::string pid_file = ::testing::TempDir() + "nerova-detached-" + std::to_string(::getpid());
    ASSERT_TRUE(runner_.start_detached("stay-with-child", {pid_file}).ok());
    // The tool is still running when the call has its answer.
    pid_t child_of_tool = 0;
    // A file not there yet, or still empty, leaves the pid at 0 and the loop tries again.
    for (int attempt = 0; attempt < 1000 && child_of_tool == 0; ++attempt) {
        std::ifstream in(pid_file);
        if (!(in >> child_of_tool)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(child_of_tool, 0);
    EXPECT_FALSE(process_ended(child_of_tool));
    ::kill(child_of_tool, SIGKILL);
    std::remove(pid_file.c_str());

    // Detached does not mean unanswered: a program that cannot start is still reported to the
    // caller.
    EXPECT_EQ(runner_.start_detached("nerova-no-such-program", {}).error().os_error, 2);
}

TEST_F(PosixRunner, ActionFormsThroughARealProgram) {
    // The program did run, but its exit code 1 becomes an error that names the program, and the
    // success text is dropped.
    EXPECT_EQ(run_windows_command(runner_, "exit-with", {"1"}, "fait ✓").error(),
              "Commande Windows échouée: exit-with");
    auto launched = launch_windows_tool(runner_, "exit-with", std::string("0"), "Gestionnaire des tâches");
    ASSERT_TRUE(launched.ok());
    EXPECT_EQ(launched.value().message, "Gestionnaire des tâches lancé ✓");
    // When nothing could be started, the system's text is the error and the label plays no part.
    EXPECT_EQ(launch_windows_tool(runner_, "nerova-no-such-program", std::nullopt, "Outil").error(),
              "No such file or directory (os error 2)");
}

}  // namespace
}  // namespace nerova
