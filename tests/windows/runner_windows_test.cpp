// The Windows runner against real processes under wine.

#include "actions/hidden_command_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace nerova {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// A failed start is recorded with ADD_FAILURE and an empty result is returned, because the fatal
// ASSERT macros cannot be used in a function that returns a value. The calling test therefore goes
// on.
CapturedOutput capture_ok(const std::string& program, const std::vector<std::string>& args) {
    auto result = system_runner().capture_hidden(program, args);
    if (auto* failure = std::get_if<StartFailure>(&result)) {
        ADD_FAILURE() << program << " did not start: " << start_error_text(*failure);
        return {};
    }
    return std::get<CapturedOutput>(result);
}

// Takes each NUL as the end of a part, not as a separator, so empty arguments survive: "a", NUL,
// NUL, "b", NUL gives "a", "" and "b". Bytes after the last NUL are left out.
std::vector<std::string> split_at_nul(const std::string& bytes) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (auto end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
        parts.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

class ArgumentRoundTrip : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ArgumentRoundTrip, ChildReceivesEachArgumentIntact) {
    // The leading "args" tells the child what to do and is not echoed, so the output is compared
    // with the parameters alone.
    std::vector<std::string> args{"args"};
    args.insert(args.end(), GetParam().begin(), GetParam().end());
    const auto output = capture_ok(NEROVA_TEST_CHILD, args);
    EXPECT_EQ(output.exit_code, 0U);
    EXPECT_EQ(split_at_nul(output.stdout_bytes), GetParam());
}

// A Windows process receives one command line, so arguments have to be quoted and split again. The
// hard cases are empty arguments, embedded quotes, and backslashes before a quote: in "C:\\my
// dir\\" the last backslash would escape the closing quote unless doubled. Backslashes elsewhere
// must stay single.
INSTANTIATE_TEST_SUITE_P(Cases, ArgumentRoundTrip, ::testing::Values(
    std::vector<std::string>{"plain", "two words", "tab\there"},
    std::vector<std::string>{"", "", "x"},
    std::vector<std::string>{"say \"hi\"", "\"", "\"\"", "a\"b"},
    std::vector<std::string>{"C:\\dir\\", "C:\\my dir\\", "C:\\my dir\\\\", "\\\\server\\share"},
    std::vector<std::string>{"back\\\"quote", "x \\\" y", "\\"},
    std::vector<std::string>{"Jeux été", "Bibliothèque", "日本語 ok"},
    std::vector<std::string>{"add", "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", "/v",
                             "Nerova Frameforge PRO", "/t", "REG_SZ", "/d",
                             "\"C:\\Program Files\\Nerova\\nerova_frameforge.exe\"", "/f"}));

TEST(WindowsRunner, ReportsTheExitCode) {
    // Each code goes through both run_hidden and capture_hidden, which have to agree.
    for (const std::string code : {"0", "3", "255"}) {
        const auto run = system_runner().run_hidden("cmd", {"/c", "exit", code});
        ASSERT_TRUE(std::holds_alternative<std::uint32_t>(run)) << code;
        EXPECT_EQ(std::get<std::uint32_t>(run), static_cast<std::uint32_t>(std::stoul(code)));
        EXPECT_EQ(capture_ok("cmd", {"/c", "exit", code}).exit_code, static_cast<std::uint32_t>(std::stoul(code)));
    }
}

TEST(WindowsRunner, DrainsMegabytesOnBothPipesAtOnce) {
    // The child writes 4U << 20, or 4,194,304, bytes to each pipe, far beyond a usual pipe buffer.
    // If one pipe were read to its end before the other, the child would block on the full one and
    // both sides would wait forever.
    const auto output = capture_ok(NEROVA_TEST_CHILD, {"flood", "4"});
    EXPECT_EQ(output.exit_code, 0U);
    EXPECT_EQ(output.stdout_bytes, std::string(4U << 20, 'o'));
    EXPECT_EQ(output.stderr_bytes, std::string(4U << 20, 'e'));
}

TEST(WindowsRunner, CapturedChildReadsEndOfFileFromStandardInput) {
    const auto output = capture_ok(NEROVA_TEST_CHILD, {"read-stdin"});
    EXPECT_EQ(output.exit_code, 0U);
    EXPECT_EQ(output.stdout_bytes, "read 0 bytes");
}

TEST(WindowsRunner, MissingProgramIsStartFailureTwo) {
    const std::string program = "nerova-no-such-program";
    const auto run = system_runner().run_hidden(program, {});
    const auto capture = system_runner().capture_hidden(program, {"x"});
    // A failed start must look the same from both calls. The pointers lead into run and capture,
    // which outlive the loop.
    for (const StartFailure* failure : {std::get_if<StartFailure>(&run), std::get_if<StartFailure>(&capture)}) {
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->os_error, ERROR_FILE_NOT_FOUND);
        EXPECT_FALSE(failure->system_message.empty());
        // System message texts commonly end with a line break, which would split the message from
        // the " (os error 2)" appended to it.
        EXPECT_FALSE(failure->system_message.ends_with("\n"));
        EXPECT_THAT(start_error_text(*failure), EndsWith(" (os error 2)"));
        EXPECT_EQ(start_error_text(*failure), failure->system_message + " (os error 2)");
    }
}

TEST(WindowsRunner, RegistryValueAddQueryDeleteThroughReg) {
    // The process id in the key keeps the values of separate test processes apart.
    const std::string key = "HKCU\\Software\\NerovaFrameforgeTest\\" + std::to_string(GetCurrentProcessId());
    // The quotes are part of the data itself, so they must reach reg.exe and come back in the
    // query unchanged.
    const std::string data = "\"C:\\Program Files\\Nerova Frameforge\\nerova_frameforge.exe\"";
    auto run = [](const std::vector<std::string>& args) {
        const auto result = system_runner().run_hidden("reg.exe", args);
        // 9999 stands for a program that did not start, and differs from the exit codes 0 and 1
        // expected below.
        return std::holds_alternative<std::uint32_t>(result) ? std::get<std::uint32_t>(result) : 9999U;
    };

    EXPECT_EQ(run({"add", key, "/v", "Nerova Frameforge PRO", "/t", "REG_SZ", "/d", data, "/f"}), 0U);
    // Adding the same value again must succeed as well: /f overwrites without asking.
    EXPECT_EQ(run({"add", key, "/v", "Nerova Frameforge PRO", "/t", "REG_SZ", "/d", data, "/f"}), 0U);
    const auto query = capture_ok("reg", {"query", key, "/v", "Nerova Frameforge PRO"});
    EXPECT_EQ(query.exit_code, 0U);
    EXPECT_THAT(query.stdout_bytes, HasSubstr(data));
    EXPECT_EQ(run({"delete", key, "/v", "Nerova Frameforge PRO", "/f"}), 0U);
    EXPECT_EQ(run({"delete", key, "/v", "Nerova Frameforge PRO", "/f"}), 1U) << "a missing value is refused";
    // Deleting the value leaves its key in place, so the parent key is removed with all below it.
    // The result is not checked.
    run({"delete", "HKCU\\Software\\NerovaFrameforgeTest", "/f"});
}

}  // namespace
}  // namespace nerova
