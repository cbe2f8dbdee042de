// A posted message, as the page's script or a hostile page could send it,
// delivered as the shells deliver it: read, dispatched on the call pool to a
// table of harmless commands, and answered with the message that settles
// the call. Nothing may crash, hang, leak or leave a call unanswered once
// its page and id were read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "bridge/bridge.h"
#include "bridge/call_delivery.h"
#include "bridge/json_encoding.h"

namespace {

constexpr std::string_view kKey = "0123abcd";

nerova::CommandTable harmless_table() {
    using nerova::ArgType;
    using nerova::DecodedArgs;
    using nerova::Json;
    nerova::CommandTable table;
    table.add("echo", {{"text", ArgType::String}, {"flag", ArgType::Boolean}}, [](const DecodedArgs& args) {
        Json answer = Json::object();
        answer["text"] = args.string("text");
        answer["flag"] = args.boolean("flag");
        return nerova::Result<Json>(answer);
    });
    table.add("refuse", {{"why", ArgType::String}},
              [](const DecodedArgs& args) { return nerova::Result<Json>(nerova::failure(args.string("why"))); });
    table.add("nothing", {}, [](const DecodedArgs&) { return nerova::Result<void>(); });
    return table;
}

// Every read call is answered, and the answer is valid JSON.
void check_answer(const std::string& answer) {
    if (answer.empty() || !nerova::Json::accept(answer)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const nerova::CommandTable table = harmless_table();
    static nerova::CallDelivery delivery([](const nerova::BridgeCall& call) { return nerova::dispatch(table, call); },
                                         1);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nerova::Delivered delivered = delivery.deliver(text, kKey, check_answer);
    if (delivered.outcome == nerova::DeliveryOutcome::Refused) check_answer(delivered.answer);
    delivery.finish();
    return 0;
}
