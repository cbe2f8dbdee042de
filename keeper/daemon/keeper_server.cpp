#include "keeper/daemon/keeper_server.h"

#include <cstdio>
#include <utility>

// __GLIBC__ comes with the headers above.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nerova {
namespace {

// What a boost's calls freed goes back to the system before the long wait
// for the game's end: the heap's free pages would stay ours otherwise.
void give_back_free_memory() {
#if defined(__GLIBC__)
    (void)::malloc_trim(0);
#endif
}

}  // namespace

bool KeeperWindow::send(const std::string& line) {
    return send_bytes(end(), line, std::chrono::steady_clock::now() + kAnswerSendDeadline);
}

bool KeeperServer::run() {
    for (;;) {
        const bool idle = !keeper_.holding() && windows_.empty();
        if (idle && served_) return true;
        // No timer while a boost is held or a window talks to us: the only
        // wakeups are a window's bytes and the game's end.
        const std::optional<std::chrono::milliseconds> timeout =
            idle ? std::optional<std::chrono::milliseconds>(kFirstCallWait) : std::nullopt;
        const Wake wake = wait_impl(timeout, watch_.waitables());
        if (wake.failed) return false;
        if (wake.timed_out) return true;
        for (auto window = windows_.begin(); window != windows_.end();) {
            if (!std::exchange((*window)->ready, false) || serve(**window)) {
                ++window;
                continue;
            }
            window = windows_.erase(window);
            if (!dropped_impl()) return false;
        }
        if (wake.game_event && watch_.watching() && !watch_.rescan()) {
            keeper_.game_ended();
            watch_.clear();
        }
        if (wake.incoming && !accept_impl()) return false;
        give_back_free_memory();
    }
}

bool KeeperServer::serve(KeeperWindow& window) {
    if (!window.receive()) return false;
    while (std::optional<std::string> line = window.buffer.next_line()) {
        served_ = true;
        const BoostKeeper::Reply reply = keeper_.answer(*line);
        if (reply.boosted) {
            // A boost with no process of the game running (it starts later,
            // or runs under another name) is kept until the user restores
            // it: giving it back at once would undo what was just asked for.
            // The apply's own look-up, when it made one: one per apply.
            if (const auto found = keeper_.found_processes())
                watch_.watch(keeper_.game(), *found);
            else
                watch_.watch(keeper_.game());
        } else if (!keeper_.holding()) {
            watch_.clear();
        }
        if (!window.send(reply.line)) return false;
    }
    if (window.buffer.overflowed()) {
        served_ = true;
        (void)window.send(keeper_error_line("Ligne trop longue : demande refusée."));
        return false;
    }
    return window.read_on();
}

void report_keeper_trouble(const std::string& text) { std::fprintf(stderr, "nerova_keeper: %s\n", text.c_str()); }

void recover_left_boost(Booster& booster) {
    if (const Result<void> recovered = booster.recover(); !recovered.ok()) {
        report_keeper_trouble("le plan d’alimentation laissé par la dernière exécution n’a pas pu être restauré : " +
                              recovered.error());
    }
}

}  // namespace nerova
