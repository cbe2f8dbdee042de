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
                      DroppedCase{R"({"key":"0123abcd","page":["p"],"id":1,"command":"x","args":{}})", false}));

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

std::string addressed(const std::string& rest) { return R"({"key":"0123abcd","page":"p9","id":4)" + rest + "}"; }

std::string nested_arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct RefusedCase {
    std::string text;
    const char* reason;
};

class RefusedCallTest : public ::testing::TestWithParam<RefusedCase> {};

// The page's promise must settle: a message that carries the key, its page
// and its id is answered with the reason, never dropped.
TEST_P(RefusedCallTest, IsAnsweredWithTheReason) {
    const PageMessage message = parse_page_message(GetParam().text, kKey);
    const auto* refused = std::get_if<RefusedCall>(&message);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->page, "p9");
    EXPECT_EQ(refused->id, 4u);
    EXPECT_EQ(refused->error, GetParam().reason);
    EXPECT_EQ(refusal_answer(*refused).json, Json(GetParam().reason).dump());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, RefusedCallTest,
    ::testing::Values(
        // The message is one level, 64 arrays inside it one past the limit.
        RefusedCase{addressed(R"(,"command":"x","args":)" + nested_arrays(64)),
                    "Appel refusé : plus de 64 niveaux d’imbrication."},
        RefusedCase{addressed(R"(,"command":"x","args":)" + nested_arrays(200000)),
                    "Appel refusé : plus de 64 niveaux d’imbrication."},
        RefusedCase{addressed(R"(,"command":"x","args":{"s":")" + std::string(kLargestMessageBytes, 'x') + "\"}"),
                    "Appel refusé : message de plus de 1 Mio."},
        RefusedCase{addressed(R"(,"command":"x","args":{"s":"\ud800"})"), "Appel refusé : message JSON invalide."},
        RefusedCase{addressed(R"(,"command":"x","args":{}} trailing)"), "Appel refusé : message JSON invalide."},
        RefusedCase{addressed(R"(,"command":"x","args":{)"), "Appel refusé : message JSON invalide."},
        RefusedCase{addressed(R"(,"command":7,"args":{})"), "Appel refusé : commande absente."},
        RefusedCase{addressed(R"(,"args":{})"), "Appel refusé : commande absente."},
        RefusedCase{addressed(R"(,"command":"x")"), "Appel refusé : arguments absents."}));

TEST(PageMessage, NestingAndSizeUpToTheLimitsAreStillACall) {
    const std::string deepest = addressed(R"(,"command":"x","args":)" + nested_arrays(63));
    EXPECT_TRUE(std::holds_alternative<PageCall>(parse_page_message(deepest, kKey)));

    std::string largest = addressed(R"(,"command":"x","args":{"s":""})");
    largest.insert(largest.size() - 3, kLargestMessageBytes - largest.size(), 'x');
    ASSERT_EQ(largest.size(), kLargestMessageBytes);
    const PageMessage message = parse_page_message(largest, kKey);
    ASSERT_TRUE(std::holds_alternative<PageCall>(message));
    EXPECT_EQ(std::get<Json>(std::get<PageCall>(message).call.args)["s"].get_ref<const std::string&>().size(),
              kLargestMessageBytes - addressed(R"(,"command":"x","args":{"s":""})").size());
}

TEST(PageMessage, AnOversizedOrDeepMessageWithoutItsAddressIsDropped) {
    const std::string big(kLargestMessageBytes, ' ');
    EXPECT_TRUE(std::holds_alternative<MalformedMessage>(
        parse_page_message(R"({"key":"0123abcd","args":)" + nested_arrays(100) + "}", kKey)));
    EXPECT_TRUE(std::holds_alternative<MalformedMessage>(parse_page_message(nested_arrays(200000), kKey)));
    EXPECT_TRUE(std::holds_alternative<MalformedMessage>(
        parse_page_message(R"({"key":"0123abcd","page":"p9","s":")" + big + "\"}", kKey)));
    EXPECT_TRUE(std::holds_alternative<WrongCallKey>(
        parse_page_message(R"({"key":"other","page":"p9","id":4,"s":")" + big + "\"}", kKey)));
}

TEST(AnswerMessage, CarriesThePageTokenIdAndTheAnswerAsJson) {
    EXPECT_EQ(answer_message("p1", 3, {OutcomeKind::Success, R"({"a":null})"}),
              R"({"page":"p1","id":3,"ok":true,"value":{"a":null}})");
    EXPECT_EQ(answer_message("p\"2", 4, {OutcomeKind::Failure, R"("Lien externe non autorisé.")"}),
              R"({"page":"p\"2","id":4,"ok":false,"value":"Lien externe non autorisé."})");
    EXPECT_EQ(answer_message("p1", 5, {OutcomeKind::NoAnswer, ""}), "");
    EXPECT_TRUE(Json::accept(answer_message("p1", 6, {OutcomeKind::Success, "[1,2.5,\"é\"]"})));
}

}  // namespace
}  // namespace nerova
