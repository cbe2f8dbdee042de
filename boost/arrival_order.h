#pragma once
// Carrying out requests one at a time in the order they arrived, whatever
// order the threads carrying them are woken in.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace nerova {

class ArrivalOrder {
public:
    // Held while a request is carried out; the next one starts once it goes.
    class Turn {
    public:
        explicit Turn(ArrivalOrder& order) : order_(&order) {}
        Turn(Turn&& other) noexcept : order_(other.order_) { other.order_ = nullptr; }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn();

    private:
        ArrivalOrder* order_;
    };

    // Takes a place in the queue now, and waits until every request that
    // arrived before it is done.
    Turn wait_turn();

private:
    std::mutex mutex_;
    std::condition_variable done_;
    std::uint64_t next_ticket_ = 0;
    std::uint64_t serving_ = 0;
};

}  // namespace nerova
