#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "keeper/common/unix_socket.h"
#include "keeper/daemon/keeper_server.h"

namespace nerova {
namespace {

class SocketWindow final : public KeeperWindow {
public:
    explicit SocketWindow(UniqueFd socket) : socket_(std::move(socket)) {}

    bool receive() override {
        char chunk[4096];
        const ssize_t got = ::recv(socket_.get(), chunk, sizeof(chunk), 0);
        if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        if (got == 0) return false;
        buffer.append(std::string_view(chunk, static_cast<std::size_t>(got)));
        return true;
    }
    ChannelHandle end() const override { return socket_.get(); }

private:
    UniqueFd socket_;
};

// The listening socket and one poll() over it, the windows and the game.
class SocketServer final : public KeeperServer {
public:
    SocketServer(Booster& booster, FindGame find_game, AutoBoostParts parts, UniqueFd listener)
        : KeeperServer(booster, std::move(find_game), std::move(parts)), listener_(std::move(listener)) {}

private:
    Wake wait_impl(std::optional<std::chrono::milliseconds> timeout,
                   const std::vector<ProcessWaitable>& processes) override {
        std::vector<pollfd> entries{{listener_.get(), POLLIN, 0}};
        for (const auto& window : windows()) entries.push_back({static_cast<int>(window->end()), POLLIN, 0});
        for (const ProcessWaitable fd : processes) entries.push_back({static_cast<int>(fd), POLLIN, 0});
        const int ready = ::poll(entries.data(), entries.size(), timeout ? static_cast<int>(timeout->count()) : -1);
        Wake wake;
        if (ready == 0) {
            wake.timed_out = true;
        } else if (ready < 0 && errno != EINTR) {
            report_keeper_trouble(std::string("poll: ") + std::strerror(errno));
            wake.failed = true;
        } else if (ready > 0) {
            // The windows as they were polled, in the same order.
            std::size_t at = 1;
            for (const auto& window : windows()) window->ready = entries[at++].revents != 0;
            for (; at < entries.size(); ++at) wake.game_event = wake.game_event || entries[at].revents != 0;
            wake.incoming = entries[0].revents != 0;
        }
        return wake;
    }

    bool accept_impl() override {
        for (;;) {
            UniqueFd fd(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (!fd.valid()) return true;
            // Another user's window never reaches the boost.
            if (!peer_allowed(peer_uid(fd.get()), ::getuid())) continue;
            windows().push_back(std::make_unique<SocketWindow>(std::move(fd)));
        }
    }

    UniqueFd listener_;
};

}  // namespace

int run_keeper(Booster& booster, FindGame find_game, const KeeperPlace& place, AutoBoostParts parts) {
    UniqueFd lock(::open(place.lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock.valid()) {
        report_keeper_trouble("verrou : " + std::string(std::strerror(errno)));
        return 1;
    }
    // Another keeper runs: it keeps the boost, this one has nothing to do.
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) return 0;

    Result<UniqueFd> listener = listen_unix(place.socket);
    if (!listener.ok()) {
        report_keeper_trouble(listener.error());
        return 1;
    }
    recover_left_boost(booster);
    // A failed poll was said on stderr; the keeper leaves as after its last window.
    (void)SocketServer(booster, std::move(find_game), std::move(parts), std::move(listener).value()).run();
    // The path goes before the lock: a keeper started after us binds anew.
    ::unlink(place.socket.c_str());
    return 0;
}

}  // namespace nerova
