// A posted message, as the page's script or a hostile page could send it:
// read, dispatched to a table of harmless commands, answered and turned
// into the script that settles the call. Nothing may crash, hang, leak or
// leave a call unanswered once its page and id were read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "bridge/bridge.h"
#include "bridge/json_encoding.h"
#include "bridge/page_bridge.h"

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

using nerova::Json;

void settle(const std::string& page, std::uint64_t id, const nerova::BridgeAnswer& answer) {
    const std::string script = nerova::settle_script(page, id, answer);
    // Every read call is answered, and the answer is valid JSON.
    if (script.empty() || !Json::accept(answer.json)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const nerova::CommandTable table = harmless_table();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nerova::PageMessage message = nerova::parse_page_message(text, kKey);
    if (auto* call = std::get_if<nerova::PageCall>(&message)) {
        settle(call->page, call->id, nerova::dispatch(table, call->call));
    } else if (const auto* refused = std::get_if<nerova::RefusedCall>(&message)) {
        settle(refused->page, refused->id, nerova::refusal_answer(*refused));
    }
    return 0;
}
