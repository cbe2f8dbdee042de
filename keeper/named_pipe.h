#pragma once
// The keeper's named pipe, both ends, with overlapped I/O bounded by
// deadlines (named_pipe_windows.cpp). Windows builds only.

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "base/unique_handle.h"
#include "keeper/line_buffer.h"

namespace nerova {

// The user this process runs as: the SID's bytes.
Result<std::vector<unsigned char>> current_user_sid();
// Its text form, S-1-5-….
Result<std::string> current_user_sid_text();

// One listening instance of `name`, overlapped, byte mode, reachable only
// by this user (and SYSTEM) and never from another machine. `first`: fails
// when the name already exists, so nobody else can serve it before us.
Result<UniqueHandle> create_pipe_instance(const std::wstring& name, bool first);

using PipeDeadline = std::chrono::steady_clock::time_point;
// Connected, overlapped; waits for a busy server until the deadline, fails
// at once when nobody serves the name or another user's process does.
Result<UniqueHandle> connect_pipe(const std::wstring& name, PipeDeadline deadline);

// A manual-reset event for one OVERLAPPED.
UniqueHandle make_event();

// Writes all of `bytes` before the deadline.
bool pipe_send_all(HANDLE pipe, const std::string& bytes, PipeDeadline deadline);
// The next line (without its line feed) before the deadline, read through
// `buffer`; nothing when the peer closed first, the line is too long or
// time ran out.
std::optional<std::string> pipe_receive_line(HANDLE pipe, LineBuffer& buffer, PipeDeadline deadline);

// An overlapped call still running on `pipe` is cancelled and waited for,
// so its OVERLAPPED may go.
void cancel_pending(HANDLE pipe, OVERLAPPED& overlapped);

}  // namespace nerova
