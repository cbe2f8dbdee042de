/*
 * Checks the JSON answer that the platform_info command gives for a system and a desktop. Each row
 * registers its PlatformInfo in a fresh CommandTable, sends the command by name through dispatch,
 * and compares the outcome kind and the answer text.
 */
#include "monitoring/platform_info.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "bridge/bridge.h"
#include "printable_label.h"

namespace nerova {
namespace {

struct PlatformCase {
    const char* label;
    PlatformInfo info;
    std::string json;
};

void PrintTo(const PlatformCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class PlatformAnswerTest : public testing::TestWithParam<PlatformCase> {};

// The page reads the answer through the bridge, so the table is checked there.
TEST_P(PlatformAnswerTest, AnswersSystemAndDesktop) {
    // The table is local to the test, so no registration carries over from one row to the next.
    const PlatformCase& c = GetParam();
    CommandTable table;
    register_platform_command(table, c.info);
    const BridgeAnswer answer = dispatch(table, {"platform_info", Json::object()});
    EXPECT_EQ(answer.kind, OutcomeKind::Success);
    // Compared as text, so key order and spacing count: system first, then desktop, with no
    // blanks.
    EXPECT_EQ(answer.json, c.json);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PlatformAnswerTest,
    testing::Values(
        PlatformCase{"windows", {PlatformSystem::Windows, Desktop::Other}, R"({"system":"windows","desktop":"other"})"},
        PlatformCase{"linux_gnome", {PlatformSystem::Linux, Desktop::Gnome}, R"({"system":"linux","desktop":"gnome"})"},
        PlatformCase{"linux_kde", {PlatformSystem::Linux, Desktop::Kde}, R"({"system":"linux","desktop":"kde"})"},
        PlatformCase{
            "linux_other", {PlatformSystem::Linux, Desktop::Other}, R"({"system":"linux","desktop":"other"})"}),
    [](const testing::TestParamInfo<PlatformCase>& param_info) { return std::string(param_info.param.label); });

}  // namespace
}  // namespace nerova
