/*
 * Sends calls through dispatch and compares the kind and the exact JSON text of each answer. A
 * call names a command; dispatch finds it in a CommandTable, decodes the declared arguments, then
 * runs the handler, whose value, error or exception becomes the answer. RecordingTable supplies
 * the commands and notes which handlers ran, so a test can tell a call refused during decoding
 * from one refused by its handler. The page sees these error texts, so they are compared whole,
 * not by fragments.
 */
#include "bridge/bridge.h"

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace nerova {
namespace {

// A table shaped like the real one: a command per argument pattern, each
// handler recording that it ran and echoing what it decoded.
struct RecordingTable {
    CommandTable table;
    // Names of the handlers in the order they ran. A handler adds its name before it reads an
    // argument, so a call that got past decoding leaves a trace here even if reading then fails.
    std::vector<std::string> ran;

    // The recording handlers capture `this`, so the fixture has to stay where it was built: the
    // handlers in a copied table would still write into the first object's `ran`.
    RecordingTable() {
        // The order of the two keys matters to the cases below: with `includeSnapshot` of the
        // wrong type and `includeGame` missing, the first one is reported.
        table.add("monitoring_state", {{"includeSnapshot", ArgType::Boolean}, {"includeGame", ArgType::Boolean}},
                  [this](const DecodedArgs& args) -> Result<Json> {
                      ran.push_back("monitoring_state");
                      Json out = Json::object();
                      out["snapshot"] = args.boolean("includeSnapshot");
                      out["game"] = args.boolean("includeGame");
                      return out;
                  });
        table.add("apply_game_profile", {{"processName", ArgType::String}, {"safeMode", ArgType::Boolean}},
                  [this](const DecodedArgs& args) -> Result<Json> {
                      ran.push_back("apply_game_profile");
                      return Json(args.string("processName") + (args.boolean("safeMode") ? "/safe" : "/perf"));
                  });
        // Returns a success without a value, which is how EmptySuccessIsNull gets its `null`.
        table.add("set_start_with_windows", {{"enabled", ArgType::Boolean}}, [this](const DecodedArgs&) {
            ran.push_back("set_start_with_windows");
            return Result<void>();
        });
        // Answers how many arguments were decoded, so a `0` proves that keys the table does not
        // declare are not handed to the handler.
        table.add("system_snapshot", {}, [this](const DecodedArgs& args) -> Result<Json> {
            ran.push_back("system_snapshot");
            return Json(static_cast<int>(args.size()));
        });
        // The text mixes a curly and a straight apostrophe, accents, guillemets and a check mark,
        // so escaping or re-encoding on the way out would show.
        table.add("refuse", {}, [this](const DecodedArgs&) -> Result<Json> {
            ran.push_back("refuse");
            return failure("Impossible d’appliquer l'état — « non » ✓");
        });
        table.add("restart_app", {}, [this](const DecodedArgs&) {
            ran.push_back("restart_app");
            return CommandOutcome::no_answer();
        });
        // Leaves no trace in `ran`; its exception text is what the test looks for.
        table.add("throws", {}, [](const DecodedArgs&) -> CommandOutcome { throw std::runtime_error("boom"); });
        // Keeps three states apart, because an absent flag must not read as false.
        table.add("optional", {{"flag", ArgType::Boolean, ArgNeed::Optional}},
                  [this](const DecodedArgs& args) -> Result<Json> {
                      ran.push_back("optional");
                      const std::optional<bool> flag = args.optional_boolean("flag");
                      return Json(flag ? (*flag ? "true" : "false") : "absent");
                  });
    }
};

// A call that decoding must refuse. `args_json` has to be valid JSON, since the test parses it
// before dispatching, and `expected_text` is the plain message before it is encoded as a JSON
// string.
struct FailureCase {
    const char* label;
    const char* command;
    const char* args_json;
    const char* expected_text;
};

// Cases show by label in test output.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

class BridgeFailures : public ::testing::TestWithParam<FailureCase> {};

// The expected text goes through encode_json because a failure is answered as a quoted JSON
// string. The empty `ran` shows that every declared argument is checked before the handler starts,
// so a refused call has no side effect.
TEST_P(BridgeFailures, AnswersTheExactTextAndRunsNoHandler) {
    RecordingTable fixture;
    const FailureCase& c = GetParam();
    BridgeAnswer answer = dispatch(fixture.table, {c.command, Json::parse(c.args_json)});
    EXPECT_EQ(answer.kind, OutcomeKind::Failure);
    EXPECT_EQ(answer.json, encode_json(Json(c.expected_text)));
    EXPECT_TRUE(fixture.ran.empty());
}

// The labels become test names, so they may hold only letters, digits and underscores and must be
// unique. Keys are checked in declared order and the first problem is reported. Arguments that are
// not an object count as having no keys, so `[true]` gives a missing key, while a key present with
// null is a wrong type. Numbers keep their own form: 18446744073709551615 is 2^64 - 1 and needs an
// unsigned 64-bit integer, 2.0 stays a floating point, and 1e21 is written out in full with `.0`.
INSTANTIATE_TEST_SUITE_P(
    Decoding, BridgeFailures,
    ::testing::Values(
        FailureCase{"unknown", "no_such_command", "{}", "Command no_such_command not found"},
        FailureCase{"case_sensitive", "Monitoring_State", R"({"includeSnapshot":true,"includeGame":true})",
                    "Command Monitoring_State not found"},
        FailureCase{"second_key_missing", "monitoring_state", R"({"includeSnapshot":true})",
                    "command monitoring_state missing required key includeGame"},
        FailureCase{"optional_of_the_wrong_type", "optional", R"({"flag":"true"})",
                    "invalid args `flag` for command `optional`: invalid type: string \"true\", expected a boolean"},
        FailureCase{"first_missing_decides", "apply_game_profile", "{}",
                    "command apply_game_profile missing required key processName"},
        FailureCase{"args_not_an_object", "set_start_with_windows", "[true]",
                    "command set_start_with_windows missing required key enabled"},
        FailureCase{"null", "set_start_with_windows", R"({"enabled":null})",
                    "invalid args `enabled` for command `set_start_with_windows`: invalid type: unit value, "
                    "expected a boolean"},
        FailureCase{"string_true", "set_start_with_windows", R"({"enabled":"true"})",
                    "invalid args `enabled` for command `set_start_with_windows`: invalid type: string "
                    "\"true\", expected a boolean"},
        FailureCase{"integer", "set_start_with_windows", R"({"enabled":1})",
                    "invalid args `enabled` for command `set_start_with_windows`: invalid type: integer `1`, "
                    "expected a boolean"},
        FailureCase{"negative_integer", "set_start_with_windows", R"({"enabled":-7})",
                    "invalid args `enabled` for command `set_start_with_windows`: invalid type: integer `-7`, "
                    "expected a boolean"},
        FailureCase{"huge_integer", "set_start_with_windows", R"({"enabled":18446744073709551615})",
                    "invalid args `enabled` for command `set_start_with_windows`: invalid type: integer "
                    "`18446744073709551615`, expected a boolean"},
        FailureCase{"float", "set_start_with_windows", R"({"enabled":1.5})",
                    "invalid args `enabled` for command `set_start_with_windows`: invalid type: floating point "
                    "`1.5`, expected a boolean"},
        FailureCase{"whole_float", "set_start_with_windows", R"({"enabled":2.0})",
                    "invalid args `enabled` for command `set_start_with_windows`: invalid type: floating point "
                    "`2.0`, expected a boolean"},
        FailureCase{"exponent_float", "set_start_with_windows", R"({"enabled":1e21})",
                    "invalid args `enabled` for command `set_start_with_windows`: invalid type: floating point "
                    "`1000000000000000000000.0`, expected a boolean"},
        FailureCase{"sequence", "set_start_with_windows", R"({"enabled":[]})",
                    "invalid args `enabled` for command `set_start_with_windows`: invalid type: sequence, "
                    "expected a boolean"},
        FailureCase{"map", "set_start_with_windows", R"({"enabled":{"a":1}})",
                    "invalid args `enabled` for command `set_start_with_windows`: invalid type: map, "
                    "expected a boolean"},
        FailureCase{"boolean_for_string", "apply_game_profile", R"({"processName":false,"safeMode":true})",
                    "invalid args `processName` for command `apply_game_profile`: invalid type: boolean "
                    "`false`, expected a string"},
        FailureCase{"quoted_string_escaped", "apply_game_profile",
                    R"({"processName":"cs2.exe","safeMode":"a\"b\\c\n"})",
                    "invalid args `safeMode` for command `apply_game_profile`: invalid type: string "
                    "\"a\\\"b\\\\c\\n\", expected a boolean"},
        FailureCase{"first_failure_decides", "monitoring_state", R"({"includeSnapshot":0})",
                    "invalid args `includeSnapshot` for command `monitoring_state`: invalid type: integer `0`, "
                    "expected a boolean"}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

// A bytes payload has no keys to look up, so a command with required arguments is refused at its
// first declared key, here `processName`, and `safeMode` is not mentioned.
TEST(Bridge, BytesPayloadNamesTheFirstKey) {
    RecordingTable fixture;
    BridgeAnswer answer = dispatch(fixture.table, {"apply_game_profile", BytesPayload{}});
    EXPECT_EQ(answer.kind, OutcomeKind::Failure);
    EXPECT_EQ(answer.json,
              "\"command apply_game_profile expected a value for key processName but the IPC call used a bytes "
              "payload\"");
    EXPECT_TRUE(fixture.ran.empty());
}

// An explicit false and a missing flag must give different answers. A bytes payload is accepted
// here, unlike for a required key, because there is nothing it has to contain.
TEST(Bridge, AnOptionalArgumentMayBeLeftOut) {
    const std::pair<BridgeCall, const char*> cases[] = {
        {{"optional", Json::parse("{}")}, R"("absent")"},
        {{"optional", Json::parse(R"({"flag":false})")}, R"("false")"},
        {{"optional", Json::parse(R"({"flag":true,"other":1})")}, R"("true")"},
        {{"optional", BytesPayload{}}, R"("absent")"},
    };
    for (const auto& [call, expected] : cases) {
        RecordingTable fixture;
        const BridgeAnswer answer = dispatch(fixture.table, call);
        EXPECT_EQ(answer.kind, OutcomeKind::Success) << expected;
        EXPECT_EQ(answer.json, expected);
    }
}

// With nothing declared there is nothing to decode, so unknown keys, a bytes payload and even a
// null in place of the object all succeed.
TEST(Bridge, CommandWithoutArgumentsIgnoresWhatever) {
    RecordingTable fixture;
    for (const BridgeCall& call :
         {BridgeCall{"system_snapshot", Json::parse(R"({"x":1,"includeGame":"no"})")},
          BridgeCall{"system_snapshot", BytesPayload{}}, BridgeCall{"system_snapshot", Json(nullptr)}}) {
        BridgeAnswer answer = dispatch(fixture.table, call);
        EXPECT_EQ(answer.kind, OutcomeKind::Success);
        EXPECT_EQ(answer.json, "0");
    }
    // The three calls share one table, so this counts one run for each of them.
    EXPECT_EQ(fixture.ran.size(), 3U);
}

// Both calls give their keys in the reverse of the declared order, so decoding has to go by name
// and not by position.
TEST(Bridge, DecodesInTableOrderAndIgnoresExtraKeys) {
    RecordingTable fixture;
    BridgeAnswer answer =
        dispatch(fixture.table,
                 {"monitoring_state", Json::parse(R"({"includeGame":false,"other":[1],"includeSnapshot":true})")});
    EXPECT_EQ(answer.kind, OutcomeKind::Success);
    // `snapshot` comes before `game` because the handler set it first: the encoded object keeps
    // insertion order, where alphabetical order would swap them.
    EXPECT_EQ(answer.json, R"({"snapshot":true,"game":false})");

    answer =
        dispatch(fixture.table, {"apply_game_profile", Json::parse(R"({"safeMode":true,"processName":"cs2.exe"})")});
    EXPECT_EQ(answer.json, R"("cs2.exe/safe")");
}

TEST(Bridge, HandlerErrorTextReachesThePageByteForByte) {
    RecordingTable fixture;
    BridgeAnswer answer = dispatch(fixture.table, {"refuse", Json::object()});
    EXPECT_EQ(answer.kind, OutcomeKind::Failure);
    EXPECT_EQ(answer.json, "\"Impossible d’appliquer l'état — « non » ✓\"");
}

// The page still needs a JSON value to parse when a command has nothing to return, so an empty
// success is `null` and not an empty text.
TEST(Bridge, EmptySuccessIsNull) {
    RecordingTable fixture;
    BridgeAnswer answer = dispatch(fixture.table, {"set_start_with_windows", Json::parse(R"({"enabled":true})")});
    EXPECT_EQ(answer.kind, OutcomeKind::Success);
    EXPECT_EQ(answer.json, "null");
}

TEST(Bridge, RestartHasNoAnswer) {
    RecordingTable fixture;
    BridgeAnswer answer = dispatch(fixture.table, {"restart_app", Json::object()});
    EXPECT_EQ(answer.kind, OutcomeKind::NoAnswer);
    // Without this check, a command that was silently dropped would look the same as one that ran
    // and gave no answer.
    EXPECT_EQ(fixture.ran, std::vector<std::string>{"restart_app"});
}

// An exception must not leave dispatch: its what() text becomes the failure's message, encoded
// like that of a returned error.
TEST(Bridge, HandlerExceptionBecomesAFailureAnswer) {
    RecordingTable fixture;
    BridgeAnswer answer = dispatch(fixture.table, {"throws", Json::object()});
    EXPECT_EQ(answer.kind, OutcomeKind::Failure);
    EXPECT_EQ(answer.json, "\"boom\"");
}

// The duplicate handler would answer `null`, so the text checked below tells which of the two
// registrations is in the table.
TEST(CommandTable, RefusesASecondCommandOfTheSameName) {
    RecordingTable fixture;
    EXPECT_THROW(fixture.table.add("refuse", {}, [](const DecodedArgs&) { return Result<void>(); }), std::logic_error);
    // The first registration stays.
    BridgeAnswer answer = dispatch(fixture.table, {"refuse", Json::object()});
    EXPECT_EQ(answer.json, "\"Impossible d’appliquer l'état — « non » ✓\"");
    EXPECT_EQ(fixture.ran, std::vector<std::string>{"refuse"});
}

// Names are case-sensitive and a value is never converted: asking for a boolean as a string
// throws, as an unknown name does. These are mistakes in the handler, not in the call, hence
// std::logic_error.
TEST(DecodedArgs, ReadsByDeclaredNameAndTypeOnly) {
    DecodedArgs args;
    args.add("processName", std::string("cs2.exe"));
    args.add("safeMode", true);
    EXPECT_EQ(args.string("processName"), "cs2.exe");
    EXPECT_TRUE(args.boolean("safeMode"));
    EXPECT_THROW((void)args.boolean("safemode"), std::logic_error);
    EXPECT_THROW((void)args.boolean("processName"), std::logic_error);
    EXPECT_THROW((void)args.string("safeMode"), std::logic_error);
}

// The call itself is valid and decodes; the handler then asks for `enable` where the table
// declares `enabled`. The exception from DecodedArgs takes the same path as any handler exception
// and reaches the page as a failure.
TEST(Bridge, HandlerReadingAnUndeclaredKeyAnswersAFailure) {
    CommandTable table;
    table.add("typo", {{"enabled", ArgType::Boolean}},
              [](const DecodedArgs& args) -> Result<Json> { return Json(args.boolean("enable")); });
    BridgeAnswer answer = dispatch(table, {"typo", Json::parse(R"({"enabled":true})")});
    EXPECT_EQ(answer.kind, OutcomeKind::Failure);
    EXPECT_EQ(answer.json, "\"no argument `enable` was declared\"");
}

}  // namespace
}  // namespace nerova
