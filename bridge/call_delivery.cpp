/*
 * Carries calls from the host to the pool and their answers back to a sink. Posted work holds the
 * shared state and never the delivery itself, so a call still running after destruction finds the
 * state closed and drops its answer.
 */
#include "bridge/call_delivery.h"

#include <utility>
#include <variant>

#include "bridge/page_bridge.h"

namespace nerova {
CallDelivery::CallDelivery(CallDispatcher dispatcher, std::size_t threads)
    : shared_(std::make_shared<Shared>(std::move(dispatcher))), pool_(std::make_unique<CallPool>(threads)) {}

CallDelivery::~CallDelivery() {
    // The pool goes first, then the lock waits for a sink in progress. A sink must therefore not
    // destroy the delivery: its own thread already holds this mutex.
    pool_.reset();
    std::lock_guard lock(shared_->answering);
    shared_->closed = true;
}

// The lock is held through the answer, so sinks run one at a time even with several pool threads.
void CallDelivery::answer_if_open(Shared& shared, const std::function<void()>& answer) {
    std::lock_guard lock(shared.answering);
    if (!shared.closed) answer();
}

Delivered CallDelivery::deliver(std::string_view text, std::string_view key, AnswerSink sink) {
    PageMessage message = parse_page_message(text, key);
    if (std::holds_alternative<WrongCallKey>(message)) return {DeliveryOutcome::WrongKey, {}};
    if (const auto* refused = std::get_if<RefusedCall>(&message)) {
        return {DeliveryOutcome::Refused, answer_message(refused->page, refused->id, refusal_answer(*refused))};
    }
    auto* call = std::get_if<PageCall>(&message);
    if (call == nullptr) return {DeliveryOutcome::Unreadable, {}};
    pool_->post([shared = shared_, sink = std::move(sink), page_call = std::move(*call)] {
        // Dispatched before the lock is taken, so a slow command does not hold up other answers.
        const std::string answer = answer_message(page_call.page, page_call.id, shared->dispatcher(page_call.call));
        answer_if_open(*shared, [&] { sink(answer); });
    });
    return {DeliveryOutcome::Posted, {}};
}

void CallDelivery::run(BridgeCall call, std::function<void(const BridgeAnswer&)> done) {
    pool_->post([shared = shared_, done = std::move(done), call = std::move(call)] {
        const BridgeAnswer answer = shared->dispatcher(call);
        answer_if_open(*shared, [&] { done(answer); });
    });
}

void CallDelivery::finish() { pool_->finish(); }

}  // namespace nerova
