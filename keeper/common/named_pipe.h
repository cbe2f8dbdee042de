#pragma once
// The keeper's named pipe: its instances closed to other users, connecting,
// and overlapped calls bounded by deadlines (named_pipe_windows.cpp; its
// bytes go through keeper_channel.h). Windows builds only.

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/result.h"
#include "base/unique_handle.h"

namespace nerova {

// Each instance's buffers, and the most one read takes.
inline constexpr DWORD kPipeBufferBytes = 4096;

// The user this process runs as: the SID's bytes.
Result<std::vector<unsigned char>> current_user_sid();
// The user a process runs as (opened with PROCESS_QUERY_LIMITED_INFORMATION).
Result<std::vector<unsigned char>> process_user_sid(HANDLE process);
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

// Waits for an overlapped call started on `pipe` (`completed`: what the
// call returned) until the deadline; one still running then is cancelled.
// True when it succeeded, with the bytes it moved in `moved`.
bool finish_overlapped(HANDLE pipe, OVERLAPPED& overlapped, BOOL completed, DWORD& moved, PipeDeadline deadline);

// An overlapped call still running on `pipe` is cancelled and waited for,
// so its OVERLAPPED may go.
void cancel_pending(HANDLE pipe, OVERLAPPED& overlapped);

}  // namespace nerova
