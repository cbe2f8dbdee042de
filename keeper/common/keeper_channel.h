#pragma once
// One connected end of the channel between a window and the keeper, the
// same type on both sides: a Unix socket's descriptor, or a named pipe
// opened for overlapped calls (keeper_channel_posix.cpp,
// keeper_channel_windows.cpp). Lines go each way within deadlines.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "base/unique_resource.h"
#include "keeper/common/line_buffer.h"

namespace nerova {

// A descriptor or a HANDLE, as the system's calls take it.
using ChannelHandle = std::intptr_t;
struct CloseChannelHandle {
    static ChannelHandle empty();
    static bool valid(ChannelHandle end);
    static void close(ChannelHandle end);
};
using ChannelEnd = UniqueResource<ChannelHandle, CloseChannelHandle>;

using ChannelDeadline = std::chrono::steady_clock::time_point;

// Writes all of `bytes` before the deadline.
bool send_bytes(ChannelHandle end, const std::string& bytes, ChannelDeadline deadline);
// The next line (without its line feed) before the deadline, read through
// `buffer`, which keeps what came after it; nothing when the peer closed
// first, the line is too long or time ran out.
std::optional<std::string> receive_line(ChannelHandle end, LineBuffer& buffer, ChannelDeadline deadline);

}  // namespace nerova
