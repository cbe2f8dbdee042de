#include <windows.h>

#include <iterator>
#include <utility>

#include "base/windows_text.h"
#include "keeper/common/named_pipe.h"
#include "keeper/daemon/keeper_server.h"

namespace nerova {
namespace {

// One wait takes at most 64 objects: the listener, the game's processes and
// the windows talking at once. More windows wait in line for an instance.
constexpr std::size_t kMostClients = MAXIMUM_WAIT_OBJECTS - 1 - kMostRegisteredProcesses;

// One pipe instance and its overlapped call; the call still running is
// cancelled and waited for before the OVERLAPPED goes.
struct Instance {
    explicit Instance(UniqueHandle instance) : pipe(std::move(instance)), event(make_event()) {}
    ~Instance() {
        if (pending) cancel_pending(pipe.get(), overlapped);
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    OVERLAPPED& fresh_overlapped() {
        overlapped = OVERLAPPED{};
        overlapped.hEvent = event.get();
        return overlapped;
    }

    UniqueHandle pipe;
    UniqueHandle event;
    OVERLAPPED overlapped{};
    bool pending = false;
};

// A connected instance, always with a read pending while it waits.
class PipeWindow final : public KeeperWindow {
public:
    explicit PipeWindow(UniqueHandle pipe) : instance_(std::move(pipe)) {}

    bool start_read() {
        if (!instance_.event.valid()) return false;
        if (!ReadFile(instance_.pipe.get(), chunk_, kPipeBufferBytes, nullptr, &instance_.fresh_overlapped()) &&
            GetLastError() != ERROR_IO_PENDING)
            return false;
        instance_.pending = true;
        return true;
    }
    HANDLE event() const { return instance_.event.get(); }

    bool receive() override {
        instance_.pending = false;
        DWORD got = 0;
        if (!GetOverlappedResult(instance_.pipe.get(), &instance_.overlapped, &got, FALSE) || got == 0) return false;
        buffer.append(std::string_view(chunk_, got));
        return true;
    }
    bool read_on() override { return start_read(); }
    ChannelHandle end() const override { return reinterpret_cast<ChannelHandle>(instance_.pipe.get()); }

private:
    Instance instance_;
    char chunk_[kPipeBufferBytes];
};

// The listening instance and one WaitForMultipleObjects over its connect,
// the windows' reads and the game's processes.
class PipeServer final : public KeeperServer {
public:
    PipeServer(Booster& booster, FindGame find_game, AutoBoostParts parts, const std::wstring& name, UniqueHandle first)
        : KeeperServer(booster, std::move(find_game), std::move(parts)), name_(name), listener_(std::move(first)) {}

    // Armed before the loop's first wait.
    bool start() {
        if (!listener_.event.valid()) return fail("CreateEventW");
        return listen();
    }

private:
    Wake wait_impl(std::optional<std::chrono::milliseconds> timeout,
                   const std::vector<ProcessWaitable>& processes) override {
        std::vector<HANDLE> waited{listener_.event.get()};
        for (const auto& window : windows()) waited.push_back(static_cast<const PipeWindow&>(*window).event());
        const std::size_t first_process = waited.size();
        for (const ProcessWaitable process : processes) waited.push_back(reinterpret_cast<HANDLE>(process));
        const DWORD ready = WaitForMultipleObjects(static_cast<DWORD>(waited.size()), waited.data(), FALSE,
                                                   timeout ? static_cast<DWORD>(timeout->count()) : INFINITE);
        Wake wake;
        const std::size_t at = ready - WAIT_OBJECT_0;
        if (ready == WAIT_TIMEOUT) {
            wake.timed_out = true;
        } else if (ready == WAIT_FAILED || at >= waited.size()) {
            fail("WaitForMultipleObjects");
            wake.failed = true;
        } else if (at == 0) {
            wake.incoming = true;
        } else if (at < first_process) {
            (*std::next(windows().begin(), static_cast<std::ptrdiff_t>(at - 1)))->ready = true;
        } else {
            wake.game_event = true;
        }
        return wake;
    }

    bool accept_impl() override {
        if (listener_.pending) {
            listener_.pending = false;
            DWORD ignored = 0;
            if (!GetOverlappedResult(listener_.pipe.get(), &listener_.overlapped, &ignored, FALSE)) {
                DisconnectNamedPipe(listener_.pipe.get());
                return listen();
            }
        } else if (windows().size() >= kMostClients) {
            ResetEvent(listener_.event.get());
            return true;
        }
        Result<UniqueHandle> next = create_pipe_instance(name_, /*first=*/false);
        if (!next.ok()) {
            report_keeper_trouble(next.error());
            return false;
        }
        auto window = std::make_unique<PipeWindow>(std::exchange(listener_.pipe, std::move(next).value()));
        // Its read points into it: started where it stays.
        PipeWindow& taken = *window;
        windows().push_back(std::move(window));
        if (!taken.start_read()) windows().pop_back();
        return listen();
    }

    bool dropped_impl() override { return listener_.pending || listen(); }

    bool fail(const char* what) {
        report_keeper_trouble(std::string(what) + " : " + windows_error_message(GetLastError()));
        return false;
    }

    // Arms the listening instance; a window that connected before that is
    // taken in at the next wait.
    bool listen() {
        if (windows().size() >= kMostClients) {
            ResetEvent(listener_.event.get());
            return true;
        }
        for (;;) {
            if (ConnectNamedPipe(listener_.pipe.get(), &listener_.fresh_overlapped())) {
                SetEvent(listener_.event.get());
                return true;
            }
            const DWORD code = GetLastError();
            if (code == ERROR_IO_PENDING) {
                listener_.pending = true;
                return true;
            }
            if (code == ERROR_PIPE_CONNECTED) {
                SetEvent(listener_.event.get());
                return true;
            }
            // A window that came and went already: the instance is free again.
            if (code != ERROR_NO_DATA || !DisconnectNamedPipe(listener_.pipe.get())) return fail("ConnectNamedPipe");
        }
    }

    std::wstring name_;
    Instance listener_;
};

}  // namespace

int run_keeper(Booster& booster, FindGame find_game, const KeeperPipe& names, AutoBoostParts parts) {
    // Held until the end: another keeper of this user sees it and leaves,
    // the boost is ours to keep.
    const UniqueHandle mutex(CreateMutexW(nullptr, TRUE, names.mutex.c_str()));
    if (!mutex.valid()) {
        report_keeper_trouble("verrou : " + windows_error_message(GetLastError()));
        return 1;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;

    // The first instance: if someone else already serves the name, no
    // window of ours talks to them through us.
    Result<UniqueHandle> first = create_pipe_instance(names.pipe, /*first=*/true);
    if (!first.ok()) {
        report_keeper_trouble(first.error());
        return 1;
    }
    recover_left_boost(booster);
    PipeServer server(booster, std::move(find_game), std::move(parts), names.pipe, std::move(first).value());
    return server.start() && server.run() ? 0 : 1;
}

}  // namespace nerova
