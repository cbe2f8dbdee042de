#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <list>
#include <vector>

// __GLIBC__ comes with the headers above.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "keeper/boost_keeper.h"
#include "keeper/keeper_protocol.h"
#include "keeper/keeper_server.h"
#include "keeper/line_buffer.h"
#include "keeper/unix_socket.h"

namespace nerova {
namespace {

// An answer a window does not read in this time is dropped with the window.
constexpr std::chrono::seconds kSendDeadline{2};

struct Client {
    UniqueFd fd;
    LineBuffer buffer{kMostKeeperLineBytes};
};

void report(const std::string& text) { std::fprintf(stderr, "nerova_keeper: %s\n", text.c_str()); }

// What a boost's calls freed goes back to the system before the long wait
// for the game's end: the heap's free pages would stay ours otherwise.
void give_back_free_memory() {
#if defined(__GLIBC__)
    (void)::malloc_trim(0);
#endif
}

class Server {
public:
    Server(Booster& booster, FindGame find_game, UniqueFd listener)
        : keeper_(booster), watch_(std::move(find_game)), listener_(std::move(listener)) {}

    void run() {
        for (;;) {
            const bool idle = !keeper_.holding() && clients_.empty();
            if (idle && served_) return;
            // No timer while a boost is held or a window talks to us: the
            // only wakeups are a window's bytes and the game's end.
            const int timeout = idle ? static_cast<int>(std::chrono::milliseconds(kFirstCallWait).count()) : -1;
            std::vector<pollfd> entries{{listener_.get(), POLLIN, 0}};
            for (const Client& client : clients_) entries.push_back({client.fd.get(), POLLIN, 0});
            const std::size_t polled_clients = clients_.size();
            for (const ProcessWaitable fd : watch_.waitables()) entries.push_back({static_cast<int>(fd), POLLIN, 0});
            const int ready = ::poll(entries.data(), entries.size(), timeout);
            if (ready == 0) return;  // nobody came
            if (ready < 0) {
                if (errno == EINTR) continue;
                report(std::string("poll: ") + std::strerror(errno));
                return;
            }
            // The clients as they were polled, in the same order; new ones
            // are taken in last, so the entries still match.
            std::size_t at = 1;
            for (auto client = clients_.begin(); at < 1 + polled_clients; ++at) {
                const short events = entries[at].revents;
                client = events != 0 && !serve(*client) ? clients_.erase(client) : std::next(client);
            }
            bool game_event = false;
            for (; at < entries.size(); ++at) game_event = game_event || entries[at].revents != 0;
            if (game_event && watch_.watching() && !watch_.rescan()) {
                keeper_.game_ended();
                watch_.clear();
            }
            if (entries[0].revents != 0) accept_clients();
            give_back_free_memory();
        }
    }

private:
    void accept_clients() {
        for (;;) {
            UniqueFd fd(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (!fd.valid()) return;
            // Another user's window never reaches the boost.
            if (!peer_allowed(peer_uid(fd.get()), ::getuid())) continue;
            clients_.push_back(Client{std::move(fd)});
        }
    }

    // False when the client is done with (closed, broken or refused).
    bool serve(Client& client) {
        char chunk[4096];
        const ssize_t got = ::recv(client.fd.get(), chunk, sizeof(chunk), 0);
        if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        if (got == 0) return false;
        client.buffer.append(std::string_view(chunk, static_cast<std::size_t>(got)));
        while (std::optional<std::string> line = client.buffer.next_line()) {
            served_ = true;
            const BoostKeeper::Reply reply = keeper_.answer(*line);
            if (reply.boosted) {
                // A boost with no process of the game running (it starts
                // later, or runs under another name) is kept until the user
                // restores it: giving it back at once would undo what was
                // just asked for.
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
        return true;
    }

    static bool send(const Client& client, const std::string& line) {
        return send_all(client.fd.get(), line, std::chrono::steady_clock::now() + kSendDeadline);
    }

    BoostKeeper keeper_;
    GameWatch watch_;
    UniqueFd listener_;
    std::list<Client> clients_;
    bool served_ = false;
};

}  // namespace

int run_keeper(Booster& booster, FindGame find_game, const KeeperPlace& place) {
    UniqueFd lock(::open(place.lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock.valid()) {
        report("verrou : " + std::string(std::strerror(errno)));
        return 1;
    }
    // Another keeper runs: it keeps the boost, this one has nothing to do.
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) return 0;

    Result<UniqueFd> listener = listen_unix(place.socket);
    if (!listener.ok()) {
        report(listener.error());
        return 1;
    }
    if (const Result<void> recovered = booster.recover(); !recovered.ok()) {
        report("le plan d’alimentation laissé par la dernière exécution n’a pas pu être restauré : " +
               recovered.error());
    }
    Server(booster, std::move(find_game), std::move(listener).value()).run();
    // The path goes before the lock: a keeper started after us binds anew.
    ::unlink(place.socket.c_str());
    return 0;
}

}  // namespace nerova
