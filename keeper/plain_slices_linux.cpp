#include <glib.h>
#include <unistd.h>

#include <cstdlib>

#include "keeper/plain_slices.h"

namespace nerova {

void restart_with_plain_slices(char** argv) {
    // GLib 2.76 and later allocate slices with malloc: nothing to gain.
    if (glib_check_version(2, 76, 0) == nullptr) return;
    // The user's own setting (a debugging one) is kept.
    if (std::getenv(kSliceVariable) != nullptr) return;
    if (::setenv(kSliceVariable, kPlainSlices, 1) != 0) return;
    ::execv("/proc/self/exe", argv);
    // Not restarted (no /proc, the program replaced on disk): the caches cost
    // some memory, nothing else; the setting left behind is harmless.
}

}  // namespace nerova
