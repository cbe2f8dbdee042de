#pragma once
// Starting the program at the user's login, switched on or off: the contract
// each system implements (run_key_entry.h, autostart_entry.h).

#include "base/result.h"

namespace nerova {

class LoginEntry {
public:
    virtual ~LoginEntry() = default;

    // Adds or removes the entry for this executable; removing one already
    // gone is success.
    virtual Result<void> set(bool enabled) = 0;
    // Whether the entry is there, as the system has it now: the user or
    // another program may have changed it since the switch was last set.
    virtual Result<bool> enabled() = 0;
};

}  // namespace nerova
