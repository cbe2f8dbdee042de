/*
 * Feeds raw page messages to CallDelivery and checks what comes back. A message that passes its
 * checks is posted, and its answer arrives later through the sink; a refused one is answered at
 * once in the returned value, and one with a wrong key or no readable sender gets no answer.
 * Recorder plays the dispatcher and counts the calls that reached it.
 */
#include "bridge/call_delivery.h"

#include <future>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nerova {
namespace {

constexpr const char* kKey = "0123abcd";

// Echoes the command's name; records every call it is given.
struct Recorder {
    // Calls run on pool threads and may overlap, so the list needs a lock.
    std::mutex mutex;
    std::vector<std::string> commands;
    BridgeAnswer operator()(const BridgeCall& call) {
        const std::lock_guard lock(mutex);
        commands.push_back(call.command);
        if (call.command == "restart") return {OutcomeKind::NoAnswer, ""};
        return {OutcomeKind::Success, Json(call.command).dump()};
    }
};

// `rest` starts with its own comma and the closing brace is added here. The fixed page `p` and id
// 3 come back in the expected answers.
std::string message(const char* key, const std::string& rest) {
    return std::string(R"({"key":")") + key + R"(","page":"p","id":3)" + rest + "}";
}

struct DeliveryCase {
    const char* label;
    std::string text;
    DeliveryOutcome outcome;
    std::string answer;  // at once (Refused) or through the sink (Posted)
};

class CallDeliveryTest : public ::testing::TestWithParam<DeliveryCase> {};

TEST_P(CallDeliveryTest, AnswersOnceAsTheJsonMessage) {
    const DeliveryCase& c = GetParam();
    Recorder recorder;
    std::promise<std::string> later;
    std::vector<std::string> dispatched;
    {
        CallDelivery delivery([&recorder](const BridgeCall& call) { return recorder(call); });
        // A promise accepts a single value, so a second answer to the same message would throw.
        const Delivered delivered =
            delivery.deliver(c.text, kKey, [&later](std::string answer) { later.set_value(std::move(answer)); });
        EXPECT_EQ(delivered.outcome, c.outcome);
        if (c.outcome == DeliveryOutcome::Posted) {
            EXPECT_EQ(delivered.answer, "");
            EXPECT_EQ(later.get_future().get(), c.answer);
        } else {
            EXPECT_EQ(delivered.answer, c.answer);
        }
        // Once the pool has finished, no thread can append any more, so the list can be copied
        // without the lock.
        delivery.finish();
        dispatched = recorder.commands;
    }
    EXPECT_EQ(dispatched.size(), c.outcome == DeliveryOutcome::Posted ? 1u : 0u);
}

// In `refused_unparsable`, `rest` brings a brace too many, so the text ends in `}}`, yet its page
// and id can still be read and the refusal names them. `unreadable` has neither, so there is
// nobody to answer.
INSTANTIATE_TEST_SUITE_P(
    Messages, CallDeliveryTest,
    ::testing::Values(
        DeliveryCase{"posted", message(kKey, R"(,"command":"echo","args":{})"), DeliveryOutcome::Posted,
                     R"({"page":"p","id":3,"ok":true,"value":"echo"})"},
        DeliveryCase{"no_answer", message(kKey, R"(,"command":"restart","args":{})"), DeliveryOutcome::Posted, ""},
        DeliveryCase{"refused_without_command", message(kKey, R"(,"args":{})"), DeliveryOutcome::Refused,
                     R"({"page":"p","id":3,"ok":false,"value":"Appel refusé : commande absente."})"},
        DeliveryCase{"refused_unparsable", message(kKey, R"(,"command":"echo"})"), DeliveryOutcome::Refused,
                     R"({"page":"p","id":3,"ok":false,"value":"Appel refusé : message JSON invalide."})"},
        DeliveryCase{"wrong_key", message("0123abce", R"(,"command":"echo","args":{})"), DeliveryOutcome::WrongKey, ""},
        DeliveryCase{"unreadable", R"({"key":"0123abcd","command":"echo","args":{}})", DeliveryOutcome::Unreadable,
                     ""}),
    [](const ::testing::TestParamInfo<DeliveryCase>& param_info) { return std::string(param_info.param.label); });

TEST(CallDelivery, RunsTheHostsOwnCallsOnThePoolAndFinishesThem) {
    Recorder recorder;
    std::mutex mutex;
    std::vector<std::string> answers;
    CallDelivery delivery([&recorder](const BridgeCall& call) { return recorder(call); });
    for (const char* command : {"one", "two", "three"}) {
        delivery.run({command, Json::object()}, [&](const BridgeAnswer& answer) {
            const std::lock_guard lock(mutex);
            answers.push_back(answer.json);
        });
    }
    delivery.finish();
    const std::lock_guard lock(mutex);
    // Only the number is checked, because calls on a pool may end in a different order from the
    // one they were posted in.
    EXPECT_EQ(answers.size(), 3u);
}

}  // namespace
}  // namespace nerova
