#pragma once
// Waiting, bounded, for what another process does in its own time.

#include <chrono>
#include <thread>

namespace nerova::testing_support {

// Whether `done` held within about 10 s.
template <class Check>
bool eventually(Check done) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace nerova::testing_support
