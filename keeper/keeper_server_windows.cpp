#include <windows.h>

#include <cstdio>
#include <iterator>
#include <list>
#include <vector>

#include "base/windows_text.h"
#include "boost/dbus_booster.h"
#include "keeper/boost_keeper.h"
#include "keeper/keeper_protocol.h"
#include "keeper/keeper_server.h"
#include "keeper/line_buffer.h"
#include "keeper/named_pipe.h"

namespace nerova {
namespace {

// An answer a window does not read in this time is dropped with the window.
constexpr std::chrono::seconds kSendDeadline{2};
// One wait takes at most 64 objects: the listener, the game's processes and
// the windows talking at once. More windows wait in line for an instance.
constexpr std::size_t kMostClients = MAXIMUM_WAIT_OBJECTS - 1 - kMostRegisteredProcesses;
constexpr DWORD kChunkBytes = 4096;

void report(const std::string& text) { std::fprintf(stderr, "nerova_keeper: %s\n", text.c_str()); }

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

struct Client : Instance {
    using Instance::Instance;
    char chunk[kChunkBytes];
    LineBuffer buffer{kMostKeeperLineBytes};
};

class Server {
public:
    Server(Booster& booster, FindGame find_game, const std::wstring& name, UniqueHandle first)
        : keeper_(booster), watch_(std::move(find_game)), name_(name), listener_(std::move(first)) {}

    bool run() {
        if (!listener_.event.valid()) return fail("CreateEventW");
        if (!listen()) return false;
        for (;;) {
            const bool idle = !keeper_.holding() && clients_.empty();
            if (idle && served_) return true;
            // No timer while a boost is held or a window talks to us: the
            // only wakeups are a window's bytes and the game's end.
            const DWORD timeout =
                idle ? static_cast<DWORD>(std::chrono::milliseconds(kFirstCallWait).count()) : INFINITE;
            std::vector<HANDLE> waited{listener_.event.get()};
            for (const Client& client : clients_) waited.push_back(client.event.get());
            const std::size_t first_process = waited.size();
            for (const ProcessWaitable process : watch_.waitables())
                waited.push_back(reinterpret_cast<HANDLE>(process));
            const DWORD ready =
                WaitForMultipleObjects(static_cast<DWORD>(waited.size()), waited.data(), FALSE, timeout);
            if (ready == WAIT_TIMEOUT) return true;  // nobody came
            const std::size_t at = ready - WAIT_OBJECT_0;
            if (ready == WAIT_FAILED || at >= waited.size()) return fail("WaitForMultipleObjects");
            if (at == 0) {
                if (!accept_client()) return false;
            } else if (at < first_process) {
                const auto client = std::next(clients_.begin(), static_cast<std::ptrdiff_t>(at - 1));
                if (!serve(*client)) {
                    clients_.erase(client);
                    if (!listener_.pending && !listen()) return false;
                }
            } else if (watch_.watching() && !watch_.rescan()) {
                keeper_.game_ended();
                watch_.clear();
            }
        }
    }

private:
    bool fail(const char* what) {
        report(std::string(what) + " : " + windows_error_message(GetLastError()));
        return false;
    }

    // Arms the listening instance; a window that connected before that is
    // taken in at the next wait.
    bool listen() {
        if (clients_.size() >= kMostClients) {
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

    bool accept_client() {
        if (listener_.pending) {
            listener_.pending = false;
            DWORD ignored = 0;
            if (!GetOverlappedResult(listener_.pipe.get(), &listener_.overlapped, &ignored, FALSE)) {
                DisconnectNamedPipe(listener_.pipe.get());
                return listen();
            }
        } else if (clients_.size() >= kMostClients) {
            ResetEvent(listener_.event.get());
            return true;
        }
        Result<UniqueHandle> next = create_pipe_instance(name_, /*first=*/false);
        if (!next.ok()) {
            report(next.error());
            return false;
        }
        Client& client = clients_.emplace_back(std::exchange(listener_.pipe, std::move(next).value()));
        if (!client.event.valid() || !start_read(client)) clients_.pop_back();
        return listen();
    }

    static bool start_read(Client& client) {
        if (!ReadFile(client.pipe.get(), client.chunk, kChunkBytes, nullptr, &client.fresh_overlapped()) &&
            GetLastError() != ERROR_IO_PENDING)
            return false;
        client.pending = true;
        return true;
    }

    // False when the client is done with (closed, broken or refused).
    bool serve(Client& client) {
        client.pending = false;
        DWORD got = 0;
        if (!GetOverlappedResult(client.pipe.get(), &client.overlapped, &got, FALSE) || got == 0) return false;
        client.buffer.append(std::string_view(client.chunk, got));
        while (std::optional<std::string> line = client.buffer.next_line()) {
            served_ = true;
            const BoostKeeper::Reply reply = keeper_.answer(*line);
            if (reply.boosted) {
                // A boost with no process of the game running is kept until
                // the user restores it: giving it back at once would undo
                // what was just asked for.
                watch_.watch(keeper_.game());
            } else if (!keeper_.holding()) {
                watch_.clear();
            }
            if (!send(client, reply.line)) return false;
        }
        if (client.buffer.overflowed()) {
            served_ = true;
            (void)send(client, keeper_error_line("Ligne trop longue : demande refusée."));
            return false;
        }
        return start_read(client);
    }

    static bool send(const Client& client, const std::string& line) {
        return pipe_send_all(client.pipe.get(), line, std::chrono::steady_clock::now() + kSendDeadline);
    }

    BoostKeeper keeper_;
    GameWatch watch_;
    std::wstring name_;
    Instance listener_;
    // Nodes stay put: each client's OVERLAPPED is in use by the system.
    std::list<Client> clients_;
    bool served_ = false;
};

}  // namespace

int run_keeper(Booster& booster, FindGame find_game, const KeeperPipe& names) {
    // Held until the end: another keeper of this user sees it and leaves,
    // the boost is ours to keep.
    const UniqueHandle mutex(CreateMutexW(nullptr, TRUE, names.mutex.c_str()));
    if (!mutex.valid()) {
        report("verrou : " + windows_error_message(GetLastError()));
        return 1;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;

    // The first instance: if someone else already serves the name, no
    // window of ours talks to them through us.
    Result<UniqueHandle> first = create_pipe_instance(names.pipe, /*first=*/true);
    if (!first.ok()) {
        report(first.error());
        return 1;
    }
    if (const Result<void> recovered = booster.recover(); !recovered.ok()) {
        report("le plan d’alimentation laissé par la dernière exécution n’a pas pu être restauré : " +
               recovered.error());
    }
    Server server(booster, std::move(find_game), names.pipe, std::move(first).value());
    return server.run() ? 0 : 1;
}

}  // namespace nerova
