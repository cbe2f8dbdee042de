#include "app/backends.h"

namespace nerova {

// Windows' own means are the Windows programs; its picker is a PowerShell
// dialog of its own, not the window's.
Backends native_backends(const BackendParts& parts) { return windows_backends(parts); }

}  // namespace nerova
