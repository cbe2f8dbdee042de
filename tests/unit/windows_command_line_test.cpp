/*
 * Checks how one argument is quoted and how a program and its arguments become one command line.
 * Surrounding quotes come only with an empty argument or one holding a blank or tab; a double
 * quote by itself is just escaped.
 */
#include "base/windows_command_line.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

struct QuoteCase {
    const char* argument;
    const char* quoted;
};

class QuoteWindowsArgument : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteWindowsArgument, QuotesAsCommandLineToArgvWReads) {
    EXPECT_EQ(quote_windows_argument(GetParam().argument), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteWindowsArgument,
    ::testing::Values(QuoteCase{"plain", "plain"}, QuoteCase{"", "\"\""}, QuoteCase{"two words", "\"two words\""},
                      QuoteCase{"tab\there", "\"tab\there\""}, QuoteCase{"say\"hi\"", "say\\\"hi\\\""},
                      QuoteCase{"a b\"c", "\"a b\\\"c\""}, QuoteCase{"C:\\dir\\", "C:\\dir\\"},
                      QuoteCase{"C:\\my dir\\", "\"C:\\my dir\\\\\""},
                      QuoteCase{"C:\\my dir\\\\", "\"C:\\my dir\\\\\\\\\""},
                      QuoteCase{"back\\\"quote", "back\\\\\\\"quote"}, QuoteCase{"mid\\dle x", "\"mid\\dle x\""},
                      QuoteCase{"\"C:\\Program Files\\Nerova\\nerova_frameforge.exe\"",
                                "\"\\\"C:\\Program Files\\Nerova\\nerova_frameforge.exe\\\"\""},
                      QuoteCase{"Jeux été", "\"Jeux été\""}));

TEST(WindowsCommandLine, JoinsProgramAndQuotedArguments) {
    EXPECT_EQ(windows_command_line("reg.exe", {"delete", "HKCU\\Run", "/v", "Nerova Frameforge PRO", "/f"}),
              "reg.exe delete HKCU\\Run /v \"Nerova Frameforge PRO\" /f");
    EXPECT_EQ(windows_command_line("taskmgr.exe", {}), "taskmgr.exe");
    // An empty argument must still appear as a pair of quotes, or the program would receive one
    // argument fewer.
    EXPECT_EQ(windows_command_line("C:\\Program Files\\x.exe", {""}), "\"C:\\Program Files\\x.exe\" \"\"");
}

}  // namespace
}  // namespace nerova
