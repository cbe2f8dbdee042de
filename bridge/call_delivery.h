#pragma once
// What every host does with a message the page posted: the call key checked
// before anything is parsed, a refused call answered at once, the others run
// on the call pool, and each answer shaped as the JSON message the page
// settles its call with (answer_message). Both shells and
// `nerova_devtool session` deliver through it.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "bridge/bridge.h"
#include "bridge/call_pool.h"

namespace nerova {

// Runs on one of the pool's threads, several calls at once.
using CallDispatcher = std::function<BridgeAnswer(const BridgeCall&)>;

// The line a host reports when it drops a message that carried another key.
inline constexpr const char* kWrongKeyDropped = "a page call without the call key was dropped";

enum class DeliveryOutcome {
    WrongKey,    // dropped without a parse; the host reports it
    Unreadable,  // its page and id cannot be read: dropped without an answer
    Refused,     // answered at once with Delivered::answer
    Posted,      // running on the pool; its answer goes to the sink
};

struct Delivered {
    DeliveryOutcome outcome = DeliveryOutcome::Unreadable;
    // Refused only: the shaped answer, for the caller to send on its own thread.
    std::string answer;
};

class CallDelivery {
public:
    // Takes the shaped answer of a posted call on the pool's thread; empty
    // when the call sends none (restart_app).
    using AnswerSink = std::function<void(std::string answer)>;

    CallDelivery(CallDispatcher dispatcher, std::size_t threads = CallPool::kDefaultThreads);
    // Drops the calls still waiting and returns without waiting for the
    // running ones: no sink is called afterwards (only one already
    // answering is waited for).
    ~CallDelivery();
    CallDelivery(const CallDelivery&) = delete;
    CallDelivery& operator=(const CallDelivery&) = delete;

    // One message as the page posted it, checked against this launch's `key`.
    Delivered deliver(std::string_view text, std::string_view key, AnswerSink sink);
    // A call the host read itself, run on the same pool.
    void run(BridgeCall call, std::function<void(const BridgeAnswer&)> done);
    // Waits until every call delivered so far has answered.
    void finish();

private:
    // Shared with the calls still running, which may outlive the delivery.
    struct Shared {
        explicit Shared(CallDispatcher call_dispatcher) : dispatcher(std::move(call_dispatcher)) {}
        const CallDispatcher dispatcher;
        std::mutex answering;  // held while a sink runs, and to close
        bool closed = false;
    };
    // Calls `answer` unless the delivery is gone.
    static void answer_if_open(Shared& shared, const std::function<void()>& answer);

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<CallPool> pool_;  // last, so it stops first
};

}  // namespace nerova
