#pragma once
// Starts this program's executable again with the arguments this instance
// was given (its own name excluded). Windows builds only.

namespace nerova {

// False when the new instance could not be started.
bool start_new_instance();

}  // namespace nerova
