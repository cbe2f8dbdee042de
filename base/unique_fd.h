#pragma once
// Owner of one POSIX file descriptor. POSIX builds only.

#include <unistd.h>

#include "base/unique_resource.h"

namespace nerova {

struct CloseFd {
    static constexpr int empty() { return -1; }
    static bool valid(int fd) { return fd >= 0; }
    static void close(int fd) { ::close(fd); }
};

using UniqueFd = UniqueResource<int, CloseFd>;

}  // namespace nerova
