#include "bridge/call_delivery.h"

#include <utility>
#include <variant>

#include "bridge/page_bridge.h"

namespace nerova {
namespace {

std::string shaped(AnswerForm form, const std::string& page, std::uint64_t id, const BridgeAnswer& answer) {
    return form == AnswerForm::Script ? settle_script(page, id, answer) : answer_message(page, id, answer);
}

}  // namespace

CallDelivery::CallDelivery(AnswerForm form, CallDispatcher dispatcher, std::size_t threads)
    : form_(form), dispatcher_(std::move(dispatcher)), pool_(std::make_unique<CallPool>(threads)) {}

CallDelivery::~CallDelivery() { pool_.reset(); }

Delivered CallDelivery::deliver(std::string_view text, std::string_view key, AnswerSink sink) {
    PageMessage message = parse_page_message(text, key);
    if (std::holds_alternative<WrongCallKey>(message)) return {DeliveryOutcome::WrongKey, {}};
    if (const auto* refused = std::get_if<RefusedCall>(&message)) {
        return {DeliveryOutcome::Refused, shaped(form_, refused->page, refused->id, refusal_answer(*refused))};
    }
    auto* call = std::get_if<PageCall>(&message);
    if (call == nullptr) return {DeliveryOutcome::Unreadable, {}};
    pool_->post([this, sink = std::move(sink), page_call = std::move(*call)] {
        sink(shaped(form_, page_call.page, page_call.id, dispatcher_(page_call.call)));
    });
    return {DeliveryOutcome::Posted, {}};
}

void CallDelivery::run(BridgeCall call, std::function<void(const BridgeAnswer&)> done) {
    pool_->post([this, done = std::move(done), call = std::move(call)] { done(dispatcher_(call)); });
}

void CallDelivery::finish() { pool_->finish(); }

}  // namespace nerova
