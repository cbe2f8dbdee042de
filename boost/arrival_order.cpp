/*
 * Serves callers in ticket order: wait_turn takes the next number and blocks until it is served,
 * and destroying the Turn serves the following one.
 */
#include "boost/arrival_order.h"

namespace nerova {

ArrivalOrder::Turn ArrivalOrder::wait_turn() {
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = next_ticket_++;
    done_.wait(lock, [&] { return serving_ == ticket; });
    return Turn(*this);
}

ArrivalOrder::Turn::~Turn() {
    if (order_ == nullptr) return;
    {
        std::lock_guard lock(order_->mutex_);
        ++order_->serving_;
    }
    // Everyone is woken because only one waiter holds the served ticket, and notify_one could pick
    // another.
    order_->done_.notify_all();
}

}  // namespace nerova
