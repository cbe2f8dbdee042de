#pragma once
// Owner of one Win32 kernel handle. Windows builds only.

#include <windows.h>

#include "base/unique_resource.h"

namespace nerova {

struct CloseHandleOf {
    static HANDLE empty() { return nullptr; }
    // Some calls report failure as INVALID_HANDLE_VALUE, others as null.
    static bool valid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void close(HANDLE handle) { CloseHandle(handle); }
};

using UniqueHandle = UniqueResource<HANDLE, CloseHandleOf>;

}  // namespace nerova
