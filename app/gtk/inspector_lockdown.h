#pragma once
// A release build never lets another program inspect or drive its page:
// the web engine's remote inspector is switched off before it starts.

namespace nerova {

// Clears every variable that asks WebKit for a remote inspector (the
// socket one and the HTTP one).
void disable_remote_inspector();

}  // namespace nerova
