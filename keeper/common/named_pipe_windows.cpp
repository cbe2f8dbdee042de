/*
 * Opens both ends of the keeper's pipe and bounds its overlapped calls in time. The current user's
 * SID ties the two ends together: create_pipe_instance puts it in the pipe's access list, and
 * connect_pipe compares it with that of the serving process. For a transfer, the caller starts the
 * call with an event from make_event, then passes its result to finish_overlapped, which falls
 * back on cancel_pending at the deadline. The OVERLAPPED must stay alive until one of those two
 * returns.
 */
#include <windows.h>

#include <sddl.h>

#include <algorithm>
#include <memory>

#include "base/windows_text.h"
#include "keeper/common/named_pipe.h"

namespace nerova {
namespace {

// The default argument is evaluated at each call, before the text is built, so it holds the error
// of the Windows call just made. Pass a saved code when other calls came in between.
std::string system_text(const char* what, DWORD code = GetLastError()) {
    return std::string(what) + " : " + windows_error_message(code);
}

DWORD remaining_ms(PipeDeadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // A passed deadline gives 0. The cap stays one below INFINITE, which would mean a wait without
    // end.
    return left <= 0 ? 0 : static_cast<DWORD>(std::min<long long>(left, INFINITE - 1));
}

// A DACL of two entries: this user may do everything (a server needs to
// make further instances), SYSTEM may read and write.
class PipeSecurity {
public:
    // After this, attributes_ points at descriptor_, which points into acl_. The object must
    // therefore stay where it is, and alive, until the pipe has been created.
    Result<void> build() {
        const Result<std::vector<unsigned char>> user = current_user_sid();
        if (!user.ok()) return failure(user.error());
        user_ = user.value();
        DWORD system_size = SECURITY_MAX_SID_SIZE;
        system_.resize(system_size);
        if (!CreateWellKnownSid(WinLocalSystemSid, nullptr, system_.data(), &system_size))
            return failure(system_text("SID du système"));
        // The entry's last DWORD is already the start of its SID, so it is not counted twice. For
        // a 28-byte user SID and SYSTEM's 12 bytes: 8 for the header, 2 * 8 for the entries, 28
        // and 12, or 64 bytes.
        const DWORD entry = sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD);
        acl_.resize(sizeof(ACL) + 2 * entry + GetLengthSid(user_.data()) + GetLengthSid(system_.data()));
        auto* acl = reinterpret_cast<ACL*>(acl_.data());
        if (!InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION) ||
            !AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, user_.data()) ||
            !AddAccessAllowedAce(acl, ACL_REVISION, FILE_GENERIC_READ | FILE_GENERIC_WRITE, system_.data()) ||
            !InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
            !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE))
            return failure(system_text("Droits du canal du gardien"));
        attributes_ = {sizeof(SECURITY_ATTRIBUTES), &descriptor_, FALSE};
        return {};
    }
    SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

private:
    std::vector<unsigned char> user_;
    std::vector<unsigned char> system_;
    std::vector<unsigned char> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
};

// The pipe's name is open to anyone who creates it first: the window talks
// only to a server that runs as this user.
bool served_by_this_user(HANDLE pipe) {
    // Each step that fails counts as a no, including a server that ended before it could be
    // opened.
    ULONG server = 0;
    if (!GetNamedPipeServerProcessId(pipe, &server)) return false;
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, server));
    if (!process.valid()) return false;
    const Result<std::vector<unsigned char>> theirs = process_user_sid(process.get());
    const Result<std::vector<unsigned char>> ours = current_user_sid();
    return theirs.ok() && ours.ok() && theirs.value() == ours.value();
}

}  // namespace

Result<std::vector<unsigned char>> process_user_sid(HANDLE process) {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &raw)) return failure(system_text("Jeton du processus"));
    const UniqueHandle token(raw);
    DWORD size = 0;
    // This first call has no buffer and is expected to fail; it is made for the size it reports.
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> info(size);
    if (size == 0 || !GetTokenInformation(token.get(), TokenUser, info.data(), size, &size))
        return failure(system_text("Utilisateur du processus"));
    // The SID lies inside `info`, so its bytes are copied out before that buffer goes.
    const PSID sid = reinterpret_cast<const TOKEN_USER*>(info.data())->User.Sid;
    const auto* bytes = static_cast<const unsigned char*>(sid);
    return std::vector<unsigned char>(bytes, bytes + GetLengthSid(sid));
}

Result<std::vector<unsigned char>> current_user_sid() { return process_user_sid(GetCurrentProcess()); }

Result<std::string> current_user_sid_text() {
    Result<std::vector<unsigned char>> sid = current_user_sid();
    if (!sid.ok()) return failure(sid.error());
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(sid.value().data(), &text)) return failure(system_text("SID de l’utilisateur"));
    // Windows allocated the text with LocalAlloc, so LocalFree must release it; that happens after
    // the UTF-8 copy is made.
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(text, &LocalFree);
    return to_utf8(text);
}

Result<UniqueHandle> create_pipe_instance(const std::wstring& name, bool first) {
    PipeSecurity security;
    if (const Result<void> built = security.build(); !built.ok()) return failure(built.error());
    // With `first` false the name may already exist, and the call adds one more instance to it.
    const DWORD open_mode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    UniqueHandle pipe(CreateNamedPipeW(
        name.c_str(), open_mode, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
        PIPE_UNLIMITED_INSTANCES, kPipeBufferBytes, kPipeBufferBytes, 0, security.attributes()));
    if (!pipe.valid()) return failure(system_text("Canal du gardien"));
    return pipe;
}

Result<UniqueHandle> connect_pipe(const std::wstring& name, PipeDeadline deadline) {
    for (;;) {
        // Identification only: a server may learn who we are, never act as us.
        UniqueHandle pipe(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
        if (pipe.valid()) {
            // Checked before the handle is given out, so no request is written to another user's
            // server.
            if (!served_by_this_user(pipe.get()))
                return failure(std::string("Gardien injoignable : le canal est servi par un autre utilisateur."));
            return pipe;
        }
        // Saved at once, before another call can replace it. Only a busy pipe is worth another
        // try; a name nobody serves fails here.
        const DWORD code = GetLastError();
        if (code != ERROR_PIPE_BUSY) return failure(system_text("Gardien injoignable", code));
        // Every instance is taken: wait for one, within the deadline.
        const DWORD left = remaining_ms(deadline);
        // Zero must not reach WaitNamedPipeW, where it means the server's default timeout and not
        // "no wait". A successful wait reserves nothing: another client may take the instance
        // first, hence the loop.
        if (left == 0 || !WaitNamedPipeW(name.c_str(), left)) return failure(system_text("Gardien injoignable"));
    }
}

UniqueHandle make_event() { return UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr)); }

bool finish_overlapped(HANDLE pipe, OVERLAPPED& overlapped, BOOL completed, DWORD& moved, PipeDeadline deadline) {
    // GetLastError must still be that of the overlapped call, so nothing may run between that call
    // and this function.
    if (!completed && GetLastError() != ERROR_IO_PENDING) return false;
    // With the deadline passed this is a wait of 0, which still accepts a call that has already
    // finished.
    if (WaitForSingleObject(overlapped.hEvent, remaining_ms(deadline)) != WAIT_OBJECT_0) {
        cancel_pending(pipe, overlapped);
        return false;
    }
    return GetOverlappedResult(pipe, &overlapped, &moved, FALSE) != FALSE;
}

void cancel_pending(HANDLE pipe, OVERLAPPED& overlapped) {
    // Not found: it completed meanwhile, nothing more will touch `overlapped`.
    if (CancelIoEx(pipe, &overlapped)) {
        DWORD ignored = 0;
        // CancelIoEx only asks for the cancellation. Waiting here (TRUE) lasts until the system is
        // done with `overlapped` and its buffer.
        GetOverlappedResult(pipe, &overlapped, &ignored, TRUE);
    }
}

}  // namespace nerova
