#pragma once
// The keeper's small-block allocations through plain malloc
// (plain_slices_linux.cpp). GLib before 2.76 keeps what its slice allocator
// frees in caches of its own, out of malloc_trim's reach, through the whole
// wait for the game; it reads its setting before main() runs, so the keeper
// starts itself once more with the setting made. Linux only.

namespace nerova {

// The variable and the value that ask GLib for plain malloc.
inline constexpr const char* kSliceVariable = "G_SLICE";
inline constexpr const char* kPlainSlices = "always-malloc";

// Replaces this process by the same program, with the same arguments and
// G_SLICE=always-malloc, when GLib caches slices and G_SLICE is not set
// already. Returns when there is nothing to do or the start fails: the
// keeper then runs as it is.
void restart_with_plain_slices(char** argv);

}  // namespace nerova
