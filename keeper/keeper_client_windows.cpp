#include <windows.h>

#include <thread>

#include "base/windows_text.h"
#include "keeper/keeper_client.h"
#include "keeper/keeper_place.h"
#include "keeper/named_pipe.h"

namespace nerova {
namespace {

constexpr const char* kNoKeeperText = "Le gardien du boost ne répond pas.";
// A keeper whose every instance is busy still answers within this.
constexpr std::chrono::seconds kBusyKeeperWait{1};

}  // namespace

Result<std::string> KeeperClient::exchange(const KeeperRequest& request, bool start) {
    const Result<KeeperPipe> names = this_user_keeper_pipe();
    if (!names.ok()) return failure(names.error());
    const std::wstring& pipe = names.value().pipe;
    const auto deadline = std::chrono::steady_clock::now() + kKeeperAnswerDeadline;
    // Twice: a keeper that was just ending may close our connection unread.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Result<UniqueHandle> connected = connect_pipe(pipe, deadline);
        if (!connected.ok()) {
            if (!start) return failure(std::string(kNoKeeperText));
            const auto started = runner_.start_detached(to_utf8(keeper_.wstring()), arguments_);
            if (!started.ok())
                return failure("Impossible de lancer le gardien du boost : " + start_error_text(started.error()));
            // A name nobody serves yet fails at once, WaitNamedPipe included:
            // looked for again until the keeper made it.
            const auto give_up = std::chrono::steady_clock::now() + kKeeperStartWait;
            while (!connected.ok() && std::chrono::steady_clock::now() < give_up) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                connected = connect_pipe(pipe, deadline);
            }
            if (!connected.ok()) return failure(std::string(kNoKeeperText));
        }
        const HANDLE handle = connected.value().get();
        if (!pipe_send_all(handle, keeper_request_line(request), deadline)) continue;
        LineBuffer buffer(kMostKeeperLineBytes);
        if (std::optional<std::string> line = pipe_receive_line(handle, buffer, deadline)) return *line;
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return failure(std::string(kNoKeeperText));
}

bool keeper_answers() {
    const Result<KeeperPipe> names = this_user_keeper_pipe();
    return names.ok() && connect_pipe(names.value().pipe, std::chrono::steady_clock::now() + kBusyKeeperWait).ok();
}

}  // namespace nerova
