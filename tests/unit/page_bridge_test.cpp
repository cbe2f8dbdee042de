/*
 * Checks how text from the page becomes one of four outcomes and how answers go back.
 * parse_page_message gives a PageCall to run, a RefusedCall to answer with a failure, or a
 * WrongCallKey or MalformedMessage to drop. What decides is how much can be read: the key comes
 * first, then the page and id, without which there is nobody to answer, then the limits and the
 * rest. The last tests cover the key made for a launch, the script that carries it and the text of
 * an answer.
 */
#include "bridge/page_bridge.h"

#include <cstdint>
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
    // The members keep the order of the message; sorted by name, includeGame would come first.
    EXPECT_EQ(args->dump(), R"({"includeSnapshot":true,"includeGame":false})");
}

// The message has no args: "bytes":true is what selects the BytesPayload alternative.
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

// In these cases an object without the exact key counts as a wrong key, be it missing, empty,
// null, in other case or found just in a nested object. Text that is no object is malformed, and
// so is a message with the right key whose page or id cannot be used: the id must be an unsigned
// integer, so -1, 1.5 and "1" fail.
INSTANTIATE_TEST_SUITE_P(
    Messages, DroppedMessageTest,
    ::testing::Values(DroppedCase{R"({"id":1,"command":"x","args":{}})", true},
                      DroppedCase{R"({"key":"0123abce","id":1,"command":"x","args":{}})", true},
                      DroppedCase{R"({"key":"0123ABCD","id":1,"command":"x","args":{}})", true},
                      DroppedCase{"{}", true},
                      DroppedCase{R"({"id":"1","command":"x","args":[{"key":"0123abcd"}]})", true},
                      // The key is checked before the rest is read.
                      DroppedCase{R"({"key":"0123abce","page":"p","id":1,"args":[[[[[[[[)", true},
                      DroppedCase{R"({"key":null,"id":1,"command":"x","args":{}})", true},
                      DroppedCase{R"({"key":"","id":1,"command":"x","args":{}})", true}, DroppedCase{"", false},
                      DroppedCase{"{not json", false}, DroppedCase{"[1,2]", false}, DroppedCase{R"("0123abcd")", false},
                      DroppedCase{R"({"key":"0123abcd","page":"p","command":"x","args":{}})", false},
                      DroppedCase{R"({"key":"0123abcd","id":1,"command":"x","args":{}})", false},
                      DroppedCase{R"({"key":"0123abcd","page":7,"id":1,"command":"x","args":{}})", false},
                      DroppedCase{R"({"key":"0123abcd","page":"p","id":-1,"command":"x","args":{}})", false},
                      DroppedCase{R"({"key":"0123abcd","page":"p","id":1.5,"command":"x","args":{}})", false},
                      DroppedCase{R"({"key":"0123abcd","page":"p","id":"1","command":"x","args":{}})", false},
                      // Not JSON and no page or id to answer: nothing can be done.
                      DroppedCase{R"({"key":"0123abcd","id":1,"command":"x","args":"\ud800"})", false},
                      DroppedCase{R"({"key":"0123abcd","page":"p\u0041","id":1,"args":"\ud800"})", false},
                      DroppedCase{R"({"key":"0123abce","page":"p","id":1,"args":"\ud800"})", true},
                      DroppedCase{R"({"key":"0123abcd","page":["p"],"id":1,"command":"x","args":{}})", false},
                      // Found by fuzzing: a page that is not UTF-8 cannot be answered.
                      DroppedCase{"{\"key\":\"0123abcd\",\"page\":\"p-\xd7\",\"id\":4,\"comma]]]]]", false},
                      DroppedCase{"{\"key\":\"0123abcd\",\"page\":\"p-\xd7\",\"id\":4,\"command\":\"x\",\"args\":{}}",
                                  false}));

std::string nested_arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// An object of `count` members, {"k0":0,"k1":0,…}.
std::string many_members(std::size_t count) {
    std::string text = "{";
    // No comma precedes the first member, and a count of 0 gives {}.
    for (std::size_t k = 0; k < count; ++k) text += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":0";
    return text + "}";
}

// The text is about 1.4 million characters, so it breaks the size limit and the member limit too.
// The outcome must still be the wrong key, since a refusal would answer a caller that showed no
// key.
TEST(PageMessage, WithoutTheKeyManyMembersAreDroppedUnread) {
    const std::string text = R"({"page":"p","id":1,"command":"x","args":)" + many_members(130000) + "}";
    EXPECT_TRUE(std::holds_alternative<WrongCallKey>(parse_page_message(text, kKey)));
}

struct RefusedCase {
    const char* label;
    std::string text;
    std::uint64_t id;
    std::string error;
};

class RefusedMessageTest : public ::testing::TestWithParam<RefusedCase> {};

// Whatever the rest holds, a call whose key, page and id can be read is
// answered, so no promise in the page waits for ever.
TEST_P(RefusedMessageTest, IsAnsweredWithAFailure) {
    const RefusedCase& c = GetParam();
    const PageMessage message = parse_page_message(c.text, kKey);
    const auto* refused = std::get_if<RefusedCall>(&message);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->page, "p-1");
    EXPECT_EQ(refused->id, c.id);
    EXPECT_EQ(refused->error, c.error);
    // refusal_answer must encode the plain error text as a JSON string, quotes included.
    const BridgeAnswer answer = refusal_answer(*refused);
    EXPECT_EQ(answer.kind, OutcomeKind::Failure);
    EXPECT_EQ(answer.json, Json(c.error).dump());
}

// Ends just before the id, so each case appends its number, a comma and the rest. The page is the
// "p-1" the test above expects.
const std::string kHead = R"({"key":"0123abcd","page":"p-1","id":)";

// One level too deep is the message object plus 64 arrays, 65 in all. 60 arguments and the
// message's own five members make 65, over the limit of 64; 80000 members take some 870,000
// characters, still under 1 Mio, so the member limit is what refuses them. In
// fields_in_another_order the nested page "q" and id 9 must not be taken for the message's own,
// which come later. The unclosed text is refused for its depth and not as invalid JSON.
INSTANTIATE_TEST_SUITE_P(
    Messages, RefusedMessageTest,
    ::testing::Values(
        RefusedCase{"deep", kHead + R"(3,"command":"x","args":{"a":)" + nested_arrays(10000) + "}}", 3,
                    "Appel refusé : plus de 64 niveaux d’imbrication."},
        RefusedCase{"one_level_too_deep", kHead + R"(4,"command":"x","args":)" + nested_arrays(64) + "}", 4,
                    "Appel refusé : plus de 64 niveaux d’imbrication."},
        RefusedCase{"unclosed_deep", kHead + "5,\"args\":" + std::string(100000, '['), 5,
                    "Appel refusé : plus de 64 niveaux d’imbrication."},
        RefusedCase{"large",
                    kHead + R"(6,"command":"x","args":{"a":")" + std::string(kLargestMessageBytes, 'a') + "\"}}", 6,
                    "Appel refusé : message de plus de 1 Mio."},
        RefusedCase{"lone_surrogate", kHead + R"(7,"command":"x","args":{"a":"\ud800"}})", 7,
                    "Appel refusé : message JSON invalide."},
        RefusedCase{
            "fields_in_another_order",
            R"({"command":"x","args":{"a":["\ud800",{"page":"q","id":9}]},"id":8,"page":"p-1","key":"0123abcd"})", 8,
            "Appel refusé : message JSON invalide."},
        RefusedCase{"cut_short", kHead + R"(10,"command":"x","args":{"a":[1,)", 10,
                    "Appel refusé : message JSON invalide."},
        RefusedCase{"too_many_members", kHead + R"(13,"command":"x","args":)" + many_members(60) + "}", 13,
                    "Appel refusé : plus de 64 membres."},
        RefusedCase{"very_many_members", kHead + R"(14,"command":"x","args":)" + many_members(80000) + "}", 14,
                    "Appel refusé : plus de 64 membres."},
        RefusedCase{"command_not_text", kHead + R"(11,"command":7,"args":{}})", 11, "Appel refusé : commande absente."},
        RefusedCase{"no_arguments", kHead + R"(12,"command":"x"})", 12, "Appel refusé : arguments absents."}),
    [](const ::testing::TestParamInfo<RefusedCase>& param_info) { return std::string(param_info.param.label); });

TEST(PageMessage, SixtyFourMembersAreStillACall) {
    // The message's own five members and 59 arguments.
    const PageMessage message = parse_page_message(kHead + R"(1,"command":"x","args":)" + many_members(59) + "}", kKey);
    ASSERT_TRUE(std::holds_alternative<PageCall>(message));
}

// The message object is one level and the 63 arrays are the rest: exactly 64.
TEST(PageMessage, SixtyFourLevelsAreStillACall) {
    const PageMessage message =
        parse_page_message(kHead + R"(1,"command":"x","args":)" + nested_arrays(63) + "}", kKey);
    ASSERT_TRUE(std::holds_alternative<PageCall>(message));
}

// Twenty keys go into a set, where a repeated one would leave fewer than 20. The 64 hexadecimal
// digits make 32 bytes.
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
    // The quote inside the key must arrive escaped, or it would end the string early and break the
    // script.
    EXPECT_NE(script.find(R"(var key = "ab\"cd";)"), std::string::npos);
    EXPECT_NE(script.find(R"(handlers["nerovaBridge"])"), std::string::npos);
}

// The answer's JSON is put in as it is, already encoded, while the page token is quoted and
// escaped here: p"2 becomes "p\"2". NoAnswer gives an empty text.
TEST(AnswerMessage, CarriesThePageTokenIdAndTheAnswerAsJson) {
    EXPECT_EQ(answer_message("p1", 3, {OutcomeKind::Success, R"({"a":null})"}),
              R"({"page":"p1","id":3,"ok":true,"value":{"a":null}})");
    EXPECT_EQ(answer_message("p\"2", 4, {OutcomeKind::Failure, R"("Lien externe non autorisé.")"}),
              R"({"page":"p\"2","id":4,"ok":false,"value":"Lien externe non autorisé."})");
    EXPECT_EQ(answer_message("p1", 5, {OutcomeKind::NoAnswer, ""}), "");
    // accept() checks that the text parses, with a non-ASCII letter inside.
    EXPECT_TRUE(Json::accept(answer_message("p1", 6, {OutcomeKind::Success, "[1,2.5,\"é\"]"})));
}

}  // namespace
}  // namespace nerova
