// nerova_devtool.exe under wine: the interface embedded in the Windows build
// and a command carried out through the Windows runner.

#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/hidden_command_runner.h"

namespace nerova {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

// The console's text mode writes CR LF.
std::string without_carriage_returns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

TEST(WindowsDevtool, GetServesTheEmbeddedStartPage) {
    const auto result = system_runner().capture_hidden(NEROVA_DEVTOOL_EXE, {"get", "/index.html"}, std::nullopt);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().exit_code, 0U) << result.value().stderr_bytes;
    const std::string line = without_carriage_returns(result.value().stdout_bytes);
    EXPECT_THAT(line, StartsWith("200 text/html "));
    EXPECT_GT(std::stoul(line.substr(std::string("200 text/html ").size())), 100U);
}

TEST(WindowsDevtool, FlushDnsGoesThroughTheWindowsRunner) {
    // Wine's ipconfig has no /flushdns and exits 1: the runner started it and
    // read its exit code, so the action answers its failure text.
    const auto result = system_runner().capture_hidden(
        NEROVA_DEVTOOL_EXE, {"call", "run_optimization", R"({"action":"flush_dns"})"}, std::nullopt);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().exit_code, 1U);
    // Wine hands ipconfig this program's output: the answer is the last line.
    EXPECT_THAT(without_carriage_returns(result.value().stdout_bytes),
                EndsWith("\n\"Commande Windows échouée: ipconfig\"\n"));
}

}  // namespace
}  // namespace nerova
