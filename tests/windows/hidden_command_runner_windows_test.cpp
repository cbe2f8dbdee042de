// The Windows runner against real processes under wine.

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/hidden_command_runner.h"
#include "base/unique_handle.h"
#include "base/windows_text.h"

namespace nerova {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// Runs without a time limit, so a child that never ends hangs the test. A failed start is recorded
// with ADD_FAILURE, because the fatal ASSERT macros need a function returning void; the caller
// then goes on with an empty output.
CapturedOutput capture_ok(const std::string& program, const std::vector<std::string>& args) {
    auto result = system_runner().capture_hidden(program, args, std::nullopt);
    if (!result.ok()) {
        ADD_FAILURE() << program << " did not start: " << start_error_text(result.error());
        return {};
    }
    return std::move(result).value();
}

// Treats NUL as a terminator, not a separator: "a\0\0x\0" gives "a", "" and "x", so empty
// arguments survive. Bytes after the last NUL are dropped, and input without any NUL gives an
// empty list.
std::vector<std::string> split_at_nul(const std::string& bytes) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (auto end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
        parts.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

struct RoundTripCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> arguments;
};

class ArgumentRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ArgumentRoundTrip, ChildReceivesEachArgumentIntact) {
    // The first argument selects the child's mode and is not echoed, which is why the comparison
    // below uses the parameter's list alone.
    std::vector<std::string> args{"args"};
    args.insert(args.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const auto output = capture_ok(NEROVA_TEST_CHILD, args);
    EXPECT_EQ(output.exit_code, 0U);
    EXPECT_EQ(split_at_nul(output.stdout_bytes), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentRoundTrip,
    ::testing::Values(
        RoundTripCase{"blanks_and_tabs", {"plain", "two words", "tab\there"}},
        RoundTripCase{"empty_arguments", {"", "", "x"}}, RoundTripCase{"quotes", {"say \"hi\"", "\"", "\"\"", "a\"b"}},
        RoundTripCase{"trailing_backslashes", {"C:\\dir\\", "C:\\my dir\\", "C:\\my dir\\\\", "\\\\server\\share"}},
        RoundTripCase{"backslashes_before_quotes", {"back\\\"quote", "x \\\" y", "\\"}},
        RoundTripCase{"accents_and_other_scripts", {"Jeux été", "Bibliothèque", "日本語 ok"}},
        RoundTripCase{"start_with_windows_entry",
                      {"add", "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", "/v", "Nerova Frameforge PRO",
                       "/t", "REG_SZ", "/d", "\"C:\\Program Files\\Nerova\\nerova_frameforge.exe\"", "/f"}}),
    [](const ::testing::TestParamInfo<RoundTripCase>& param_info) { return std::string(param_info.param.name); });

TEST(WindowsRunner, ReportsTheExitCode) {
    // 255 is here to catch narrowing: kept in a signed byte it would come back as -1.
    for (const std::string code : {"0", "3", "255"}) {
        const auto run = system_runner().run_hidden("cmd", {"/c", "exit", code});
        ASSERT_TRUE(run.ok()) << code;
        EXPECT_EQ(run.value(), static_cast<std::uint32_t>(std::stoul(code)));
        EXPECT_EQ(capture_ok("cmd", {"/c", "exit", code}).exit_code, static_cast<std::uint32_t>(std::stoul(code)));
    }
}

// 4U << 20 is 4,194,304 bytes per stream, far beyond what a pipe buffers. A runner that read one
// pipe to its end before the other would deadlock, with the child blocked on writing to the unread
// one.
TEST(WindowsRunner, DrainsMegabytesOnBothPipesAtOnce) {
    const auto output = capture_ok(NEROVA_TEST_CHILD, {"flood", "4"});
    EXPECT_EQ(output.exit_code, 0U);
    EXPECT_EQ(output.stdout_bytes, std::string(4U << 20, 'o'));
    EXPECT_EQ(output.stderr_bytes, std::string(4U << 20, 'e'));
}

// Together with the test above this bounds kCaptureLimitBytes: at least 4 MiB, and below 5 MiB for
// anything to be cut. Exit code 0 shows that the child could write everything; if reading stopped
// at the cap, it would block on a full pipe.
TEST(WindowsRunner, EachCapturedStreamIsCappedAndTheRestDrained) {
    const auto output = capture_ok(NEROVA_TEST_CHILD, {"flood", "5"});
    EXPECT_EQ(output.exit_code, 0U);
    EXPECT_EQ(output.stdout_bytes, std::string(kCaptureLimitBytes, 'o'));
    EXPECT_EQ(output.stderr_bytes, std::string(kCaptureLimitBytes, 'e'));
}

TEST(WindowsRunner, PastTheDeadlineTheChildIsEndedAndTheCallFails) {
    // Waits up to a minute for a window that never comes.
    const auto result = system_runner().capture_hidden(NEROVA_TEST_CHILD, {"window-texts", "nerova no such window"},
                                                       std::chrono::milliseconds(500));
    ASSERT_FALSE(result.ok());
    // A child that started but ran too long comes back through the same error type as one that
    // never started; this flag tells them apart.
    EXPECT_TRUE(result.error().timed_out);
    EXPECT_EQ(start_error_text(result.error()), "Le programme n’a pas répondu à temps.");
}

TEST(WindowsRunner, ADetachedProgramAnswersAtOnce) {
    EXPECT_TRUE(system_runner().start_detached(NEROVA_TEST_CHILD, {"read-stdin"}).ok());
    // A missing program is reported by the call itself, even though nobody waits for a detached
    // one.
    EXPECT_EQ(system_runner().start_detached("nerova-no-such-program", {}).error().os_error, ERROR_FILE_NOT_FOUND);
}

DWORD processes_in(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
    // A failed query gives 0, which matches neither count expected below, so it fails the test
    // instead of passing unnoticed.
    if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof(info), nullptr)) return 0;
    return info.ActiveProcesses;
}

// A launcher's job would end the keeper with it: a detached program leaves
// the job where the job allows it, and still starts where it does not. Each
// test runs in a process of its own, and the job goes with it.
void start_detached_in_job(bool may_leave) {
    // The limits set below include no kill-on-close flag, so closing this handle at the end of the
    // function does not end the test process, which is itself in the job.
    const UniqueHandle job(CreateJobObjectW(nullptr, nullptr));
    ASSERT_TRUE(job.valid());
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    // Lets a child out of the job only if it is created with CREATE_BREAKAWAY_FROM_JOB. Without
    // this limit, Windows refuses a creation that carries that flag, so the runner has to get the
    // child started inside the job.
    if (may_leave) limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_BREAKAWAY_OK;
    ASSERT_TRUE(SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits)));
    ASSERT_TRUE(AssignProcessToJobObject(job.get(), GetCurrentProcess()));
    // The sleep keeps the child alive while the job is counted; had it already ended, both cases
    // would show 1.
    ASSERT_TRUE(system_runner().start_detached(NEROVA_TEST_CHILD, {"sleep", "5"}).ok());
    // The test process itself is always one of the count: 1 means the child left, 2 that it
    // stayed.
    EXPECT_EQ(processes_in(job.get()), may_leave ? 1U : 2U);
}

TEST(WindowsRunner, ADetachedProgramLeavesAJobThatAllowsIt) { start_detached_in_job(true); }
TEST(WindowsRunner, ADetachedProgramStartsInAJobThatForbidsLeaving) { start_detached_in_job(false); }

// No time limit applies here, so a child given an open but silent input would hang the test
// instead of failing it.
TEST(WindowsRunner, CapturedChildReadsEndOfFileFromStandardInput) {
    const auto output = capture_ok(NEROVA_TEST_CHILD, {"read-stdin"});
    EXPECT_EQ(output.exit_code, 0U);
    EXPECT_EQ(output.stdout_bytes, "read 0 bytes");
}

// An inheritable handle of ours, as a library or another thread might leave
// one. Named, so that the child can tell it from a handle of its own that
// happens to have the same value.
class StrayInheritableHandle : public ::testing::Test {
protected:
    void SetUp() override {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        // The process id keeps tests running side by side from opening each other's event by name.
        name_ = "NerovaStrayHandle" + std::to_string(GetCurrentProcessId());
        event_.reset(CreateEventW(&inherit, TRUE, FALSE, to_wide(name_).c_str()));
        ASSERT_TRUE(event_.valid());
    }
    // An inherited handle keeps its numeric value in the child, so passing the number is enough
    // for the child to look it up.
    std::string value() const { return std::to_string(reinterpret_cast<std::uintptr_t>(event_.get())); }
    std::string name_;
    UniqueHandle event_;
};

// Control for the next test: without proof that the handle can leak and that the child reports it,
// finding no name there would mean nothing.
TEST_F(StrayInheritableHandle, ReachesAChildStartedTheUsualWay) {
    // The check itself: a plain CreateProcessW that inherits does pass it on.
    std::wstring line = to_wide(std::string(NEROVA_TEST_CHILD) + " handle-named " + value());
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    ASSERT_TRUE(CreatePipe(&read_end, &write_end, &inherit, 0));
    UniqueHandle reader{read_end};
    UniqueHandle writer{write_end};
    // Only the write end is for the child; the read end was created inheritable along with it.
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    PROCESS_INFORMATION info{};
    // TRUE passes on each inheritable handle of this process, the stray event included. The
    // command line is a writable buffer because CreateProcessW may modify it.
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                               &startup, &info));
    UniqueHandle process{info.hProcess};
    UniqueHandle thread{info.hThread};
    // Our copy of the write end must go before the read: while it is open, a child that ends
    // without writing would leave ReadFile waiting for ever.
    writer.reset();
    char buffer[512] = {};
    DWORD got = 0;
    ReadFile(read_end, buffer, sizeof(buffer), &got, nullptr);
    WaitForSingleObject(info.hProcess, INFINITE);
    // Windows reports the full object name, with a directory such as \Sessions\1\BaseNamedObjects
    // in front, so only the end is compared.
    EXPECT_THAT(std::string(buffer, got), EndsWith("\\" + name_));
}

TEST_F(StrayInheritableHandle, NeverReachesAChildOfTheRunner) {
    // The same number may belong to a handle of the child's own, so the test looks for the name
    // anywhere in the output and does not expect an error.
    EXPECT_THAT(capture_ok(NEROVA_TEST_CHILD, {"handle-named", value()}).stdout_bytes,
                ::testing::Not(HasSubstr(name_)));
}

TEST(WindowsRunner, MissingProgramIsStartFailureTwo) {
    const std::string program = "nerova-no-such-program";
    const auto run = system_runner().run_hidden(program, {});
    const auto capture = system_runner().capture_hidden(program, {"x"}, std::nullopt);
    ASSERT_FALSE(run.ok());
    ASSERT_FALSE(capture.ok());
    for (const StartFailure& failure : {run.error(), capture.error()}) {
        EXPECT_EQ(failure.os_error, ERROR_FILE_NOT_FOUND);
        EXPECT_FALSE(failure.system_message.empty());
        // Windows' message texts end with a line break, which would push the " (os error 2)"
        // suffix onto a line of its own.
        EXPECT_FALSE(failure.system_message.ends_with("\n"));
        EXPECT_THAT(start_error_text(failure), EndsWith(" (os error 2)"));
        EXPECT_EQ(start_error_text(failure), failure.system_message + " (os error 2)");
    }
}

TEST(WindowsRunner, RegistryValueAddQueryDeleteThroughReg) {
    const std::string key = "HKCU\\Software\\NerovaFrameforgeTest\\" + std::to_string(GetCurrentProcessId());
    const std::string data = "\"C:\\Program Files\\Nerova Frameforge\\nerova_frameforge.exe\"";
    auto run = [](const std::vector<std::string>& args) {
        const auto result = system_runner().run_hidden("reg.exe", args);
        if (result.ok()) return result.value();
        ADD_FAILURE() << "reg " << args.front() << " did not start: " << start_error_text(result.error());
        // Stands for "did not start" and differs from the 0 and 1 expected below. The U suffix
        // matters too: both returns must have the same type for the lambda's to be deduced.
        return 9999U;
    };

    EXPECT_EQ(run({"add", key, "/v", "Nerova Frameforge PRO", "/t", "REG_SZ", "/d", data, "/f"}), 0U);
    // Adding the same value again must also succeed: /f overwrites without the prompt that reg
    // would otherwise show.
    EXPECT_EQ(run({"add", key, "/v", "Nerova Frameforge PRO", "/t", "REG_SZ", "/d", data, "/f"}), 0U);
    const auto query = capture_ok("reg", {"query", key, "/v", "Nerova Frameforge PRO"});
    EXPECT_EQ(query.exit_code, 0U);
    EXPECT_THAT(query.stdout_bytes, HasSubstr(data));
    EXPECT_EQ(run({"delete", key, "/v", "Nerova Frameforge PRO", "/f"}), 0U);
    EXPECT_EQ(run({"delete", key, "/v", "Nerova Frameforge PRO", "/f"}), 1U) << "a missing value is refused";
    run({"delete", "HKCU\\Software\\NerovaFrameforgeTest", "/f"});
}

}  // namespace
}  // namespace nerova
