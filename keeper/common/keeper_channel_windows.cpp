/*
 * Sends and receives over a pipe with overlapped calls, each started here and then passed to
 * finish_overlapped with the deadline and the event that signals completion. Both loops continue
 * until the whole message is written or the LineBuffer yields a line.
 */
#include <windows.h>

#include <algorithm>

#include "base/unique_handle.h"
#include "keeper/common/keeper_channel.h"
#include "keeper/common/named_pipe.h"

namespace nerova {
namespace {

HANDLE handle_of(ChannelHandle end) { return reinterpret_cast<HANDLE>(end); }

}  // namespace

ChannelHandle CloseChannelHandle::empty() { return 0; }
bool CloseChannelHandle::valid(ChannelHandle end) { return CloseHandleOf::valid(handle_of(end)); }
void CloseChannelHandle::close(ChannelHandle end) { CloseHandle(handle_of(end)); }

bool send_bytes(ChannelHandle end, const std::string& bytes, ChannelDeadline deadline) {
    const HANDLE pipe = handle_of(end);
    const UniqueHandle event = make_event();
    if (!event.valid()) return false;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = event.get();
        // WriteFile takes a 32-bit count, so each write is capped at 1,048,576 bytes: 2,500,000
        // bytes go out as two full chunks and one of 402,848 when every write completes in full.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - sent, 1U << 20));
        DWORD wrote = 0;
        const BOOL completed = WriteFile(pipe, bytes.data() + sent, chunk, nullptr, &overlapped);
        // The byte count comes back through `wrote`; a write of zero bytes counts as failure, as
        // the loop would otherwise make no progress.
        if (!finish_overlapped(pipe, overlapped, completed, wrote, deadline) || wrote == 0) return false;
        sent += wrote;
    }
    return true;
}

std::optional<std::string> receive_line(ChannelHandle end, LineBuffer& buffer, ChannelDeadline deadline) {
    const HANDLE pipe = handle_of(end);
    const UniqueHandle event = make_event();
    char chunk[kPipeBufferBytes];
    for (;;) {
        if (std::optional<std::string> line = buffer.next_line()) return line;
        // Checked after the buffer, so a line already received is returned even when no event
        // could be made.
        if (buffer.overflowed() || !event.valid()) return std::nullopt;
        OVERLAPPED overlapped{};
        overlapped.hEvent = event.get();
        DWORD got = 0;
        const BOOL completed = ReadFile(pipe, chunk, sizeof(chunk), nullptr, &overlapped);
        if (!finish_overlapped(pipe, overlapped, completed, got, deadline) || got == 0) return std::nullopt;
        buffer.append(std::string_view(chunk, got));
    }
}

}  // namespace nerova
