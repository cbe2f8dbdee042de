#include "keeper/daemon/keeper_server.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "monitoring/known_games.h"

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
        if (looking() && now_() >= next_look_) look_for_chosen_games();
        if (grace_until_) look_for_the_boosted_game();
        const bool idle = !keeper_.holding() && windows_.empty();
        const bool watching = looking();
        if (idle && served_ && !watching) return true;
        const std::optional<std::chrono::milliseconds> timeout = next_timer(idle);
        const Wake wake = wait_impl(timeout, watch_.waitables());
        if (wake.failed) return false;
        if (wake.timed_out && !watching && !grace_until_) return true;
        for (auto window = windows_.begin(); window != windows_.end();) {
            if (!std::exchange((*window)->ready, false) || serve(**window)) {
                ++window;
                continue;
            }
            window = windows_.erase(window);
            if (!dropped_impl()) return false;
        }
        if (!keeper_.holding()) grace_until_.reset();
        if (wake.game_event && watch_.watching() && !watch_.rescan()) {
            keeper_.game_ended();
            watch_.clear();
            next_look_ = now_() + kWatchPeriod;
        }
        if (wake.incoming && !accept_impl()) return false;
        give_back_free_memory();
    }
}

std::optional<std::chrono::milliseconds> KeeperServer::next_timer(bool idle) const {
    const auto until = [this](std::chrono::steady_clock::time_point when) {
        return std::max(std::chrono::milliseconds(0), std::chrono::ceil<std::chrono::milliseconds>(when - now_()));
    };
    // No timer while a boost waits for its game's processes or a window
    // talks to us with no chosen game: the only wakeups are a window's
    // bytes and the game's end. Watching, the next look is the only timer.
    if (grace_until_) return until(std::min(next_look_, *grace_until_));
    if (looking()) return until(next_look_);
    if (idle) return kFirstCallWait;
    return std::nullopt;
}

void KeeperServer::boosted_now() {
    if (watch_.watching()) {
        grace_until_.reset();
        return;
    }
    grace_until_ = now_() + no_process_grace_;
    next_look_ = now_() + kWatchPeriod;
}

void KeeperServer::look_for_the_boosted_game() {
    if (!keeper_.holding() || watch_.watching()) {
        grace_until_.reset();
        return;
    }
    const auto now = now_();
    if (now >= next_look_) {
        next_look_ = now + kWatchPeriod;
        if (watch_.rescan()) {
            grace_until_.reset();
            return;
        }
    }
    if (now < *grace_until_) return;
    grace_until_.reset();
    const std::string game = keeper_.status().game_name;
    if (!keeper_.give_back_unplayed()) return;
    watch_.clear();
    if (note_)
        note_("Boost rendu : aucun processus de " + game + " en " +
              std::to_string(std::chrono::duration_cast<std::chrono::seconds>(no_process_grace_).count()) + " s");
}

bool KeeperServer::looking() const { return own_processes_ && !keeper_.holding() && keeper_.auto_boost().armed(); }

void KeeperServer::look_for_chosen_games() {
    next_look_ = now_() + kWatchPeriod;
    const std::vector<ProcessInfo> processes = own_processes_();
    // A pid passed over is forgotten once its process is gone.
    std::erase_if(passed_over_, [&processes](std::uint32_t pid) {
        return std::none_of(processes.begin(), processes.end(),
                            [pid](const ProcessInfo& process) { return process.pid == pid; });
    });
    const std::optional<ChosenGameSeen> seen = find_chosen_game(keeper_.auto_boost(), processes, passed_over_);
    if (!seen) return;
    if (!keeper_.apply_automatic(seen->game)) {
        // Refused (no service): not asked again for the same processes every look.
        passed_over_.insert(passed_over_.end(), seen->pids.begin(), seen->pids.end());
        return;
    }
    watch_.watch(keeper_.game(), keeper_.found_processes().value_or(seen->pids));
    boosted_now();
}

void KeeperServer::pass_over_running(const std::string& exe) {
    if (!own_processes_) return;
    const std::vector<std::uint32_t> running = game_process_ids(own_processes_(), exe);
    passed_over_.insert(passed_over_.end(), running.begin(), running.end());
}

bool KeeperServer::serve(KeeperWindow& window) {
    if (!window.receive()) return false;
    while (std::optional<std::string> line = window.buffer.next_line()) {
        served_ = true;
        const bool automatic = keeper_.holding() && keeper_.origin() == BoostOrigin::Automatic;
        const std::string held_game = keeper_.game();
        const BoostKeeper::Reply reply = keeper_.answer(*line);
        // The player gave back what the watch started: the game still running
        // is theirs to play unboosted.
        if (automatic && !keeper_.holding()) pass_over_running(held_game);
        if (reply.boosted) {
            // A boost with no process of the game running (it starts later,
            // or runs under another name) is kept through the grace period:
            // giving it back at once would undo what was just asked for.
            // The apply's own look-up, when it made one: one per apply.
            if (const auto found = keeper_.found_processes())
                watch_.watch(keeper_.game(), *found);
            else
                watch_.watch(keeper_.game());
            boosted_now();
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
