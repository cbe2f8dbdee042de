/*
 * Runs devtool::call on a table of three small commands and checks the exit status and the exact
 * text on the output stream. Status 0 covers a value or no answer, 1 an error reported by the
 * table or a handler, and 2 words that do not form a call.
 */
#include "tools/devtool_call.h"

#include <ostream>
#include <sstream>

#include <gtest/gtest.h>

namespace nerova {
namespace {

struct CallCase {
    // Also becomes the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    std::vector<std::string> args;
    int status;
    const char* out;
};

// Cases show by label in test output.
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.label; }

CommandTable small_table() {
    CommandTable table;
    table.add("echo_flag", {{"flag", ArgType::Boolean}}, [](const DecodedArgs& args) -> Result<Json> {
        return Json::object({{"flag", args.boolean("flag")}, {"texte", "é ✓"}});
    });
    table.add("refuse", {}, [](const DecodedArgs&) -> Result<Json> { return failure("Action inconnue: x"); });
    table.add("restart_app", {}, [](const DecodedArgs&) { return CommandOutcome::no_answer(); });
    return table;
}

class DevtoolCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(DevtoolCall, PrintsOneLineAndReportsTheAnswerKind) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(devtool::call(small_table(), GetParam().args, out, err), GetParam().status);
    EXPECT_EQ(out.str(), GetParam().out);
}

// Leaving out the JSON counts as {}, so echo_flag then fails on its required key with status 1,
// while the malformed {flag: gives 2 and prints nothing on out.
INSTANTIATE_TEST_SUITE_P(
    Cases, DevtoolCall,
    ::testing::Values(
        CallCase{"success", {"echo_flag", R"({ "flag" : true })"}, 0, "{\"flag\":true,\"texte\":\"é ✓\"}\n"},
        CallCase{"json_omitted_is_empty_object", {"echo_flag"}, 1, "\"command echo_flag missing required key flag\"\n"},
        CallCase{"handler_failure", {"refuse"}, 1, "\"Action inconnue: x\"\n"},
        CallCase{"unknown_command", {"nope", "{}"}, 1, "\"Command nope not found\"\n"},
        CallCase{"no_answer", {"restart_app"}, 0, ""}, CallCase{"invalid_json", {"echo_flag", "{flag:"}, 2, ""},
        CallCase{"no_command", {}, 2, ""}, CallCase{"too_many_words", {"echo_flag", "{}", "extra"}, 2, ""}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

}  // namespace
}  // namespace nerova
