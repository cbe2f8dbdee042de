#include "bridge/page_bridge.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace nerova {
namespace {

constexpr const char* kKey = "0123abcd";

TEST(PageMessage, ReadsACallWithItsArguments) {
    const PageMessage message = parse_page_message(
        R"({"key":"0123abcd","page":"p1","id":7,"command":"monitoring_state","args":{"includeSnapshot":true,"includeGame":false}})",
        kKey);
    const auto* call = std::get_if<PageCall>(&message);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->page, "p1");
    EXPECT_EQ(call->id, 7u);
    EXPECT_EQ(call->call.command, "monitoring_state");
    const Json* args = std::get_if<Json>(&call->call.args);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->dump(), R"({"includeSnapshot":true,"includeGame":false})");
}

TEST(PageMessage, ABytesBodyIsKeptApart) {
    const PageMessage message =
        parse_page_message(R"({"key":"0123abcd","page":"p","id":1,"command":"x","bytes":true})", kKey);
    const auto* call = std::get_if<PageCall>(&message);
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(std::holds_alternative<BytesPayload>(call->call.args));
}

struct DroppedCase {
    const char* text;
    bool wrong_key;  // else malformed
};

class DroppedMessageTest : public ::testing::TestWithParam<DroppedCase> {};

TEST_P(DroppedMessageTest, IsNeverACall) {
    const PageMessage message = parse_page_message(GetParam().text, kKey);
    if (GetParam().wrong_key) {
        EXPECT_TRUE(std::holds_alternative<WrongCallKey>(message));
    } else {
        EXPECT_TRUE(std::holds_alternative<MalformedMessage>(message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, DroppedMessageTest,
    ::testing::Values(DroppedCase{R"({"id":1,"command":"x","args":{}})", true},
                      DroppedCase{R"({"key":"0123abce","id":1,"command":"x","args":{}})", true},
                      DroppedCase{R"({"key":"0123ABCD","id":1,"command":"x","args":{}})", true},
                      DroppedCase{R"({"key":null,"id":1,"command":"x","args":{}})", true},
                      DroppedCase{R"({"key":"","id":1,"command":"x","args":{}})", true}, DroppedCase{"", false},
                      DroppedCase{"{not json", false}, DroppedCase{"[1,2]", false}, DroppedCase{R"("0123abcd")", false},
                      DroppedCase{R"({"key":"0123abcd","page":"p","command":"x","args":{}})", false},
                      DroppedCase{R"({"key":"0123abcd","id":1,"command":"x","args":{}})", false},
                      DroppedCase{R"({"key":"0123abcd","page":7,"id":1,"command":"x","args":{}})", false},
                      DroppedCase{R"({"key":"0123abcd","page":"p","id":-1,"command":"x","args":{}})", false},
                      DroppedCase{R"({"key":"0123abcd","page":"p","id":1.5,"command":"x","args":{}})", false},
                      DroppedCase{R"({"key":"0123abcd","page":"p","id":"1","command":"x","args":{}})", false},
                      DroppedCase{R"({"key":"0123abcd","page":"p","id":1,"command":7,"args":{}})", false},
                      DroppedCase{R"({"key":"0123abcd","page":"p","id":1,"command":"x"})", false}));

TEST(SettleScript, PassesTheAnswerAsAScriptValue) {
    EXPECT_EQ(settle_script("p1", 3, {OutcomeKind::Success, R"({"a":null})"}),
              R"(window.__nerovaSettle("p1",3,true,{"a":null});)");
    EXPECT_EQ(settle_script("p\"2", 4, {OutcomeKind::Failure, R"("Lien externe non autorisé.")"}),
              R"(window.__nerovaSettle("p\"2",4,false,"Lien externe non autorisé.");)");
    EXPECT_EQ(settle_script("p1", 5, {OutcomeKind::NoAnswer, ""}), "");
}

TEST(CallKey, IsLongHexAndDiffersEachLaunch) {
    std::set<std::string> keys;
    for (int i = 0; i < 20; ++i) {
        const std::string key = new_call_key();
        EXPECT_EQ(key.size(), 64u);
        EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 20u);
}

TEST(BridgeScript, CarriesTheKeyAsAQuotedString) {
    const std::string script = page_bridge_script("ab\"cd");
    EXPECT_NE(script.find(R"(var key = "ab\"cd";)"), std::string::npos);
    EXPECT_NE(script.find(R"(handlers["nerovaBridge"])"), std::string::npos);
}

}  // namespace
}  // namespace nerova
