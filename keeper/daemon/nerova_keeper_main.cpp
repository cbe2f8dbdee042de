// The boost keeper: a small program of its own, started by the window's
// first boost, that holds the boost and gives it back when the game ends,
// whatever the window does.
// Usage: nerova_keeper [--watch] [--windows-backends] [--journal PATH]
// --watch: started at login to watch for the games the player chose (kept
// beside the journal); leaves at once when none is chosen.
// --windows-backends: the Windows boost through the Windows programs, as the
// window picked it (tests check it against fakes; never in a release build).
// --journal: the journal of changes, where the Windows boost keeps the
// user's plan across a crash and the Linux boost says while it lasts.
// Exit 0 when done or when another keeper already runs.

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// __GLIBC__ comes with the headers above.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "base/hidden_command_runner.h"
#include "build_settings.h"
#include "keeper/common/keeper_place.h"
#include "keeper/daemon/auto_boost_store.h"
#include "keeper/daemon/booster_choice.h"
#include "keeper/daemon/keeper_server.h"

int main(int argc, char** argv) {
    using namespace nerova;
#if defined(__GLIBC__)
    // A thread of ours (the command runner's pipe readers) would keep an
    // arena of its own for the whole game; one heap is plenty for a few calls.
    (void)::mallopt(M_ARENA_MAX, 1);
#endif
    // The launch option players paste (`--run -- %command%`): the game runs
    // in this process's place, so its exit status is the launcher's answer.
    // The watching keeper boosts it like any chosen game.
    if (argc >= 2 && std::string(argv[1]) == "--run") {
        if (argc < 4 || std::string(argv[2]) != "--") {
            std::fprintf(stderr, "usage: nerova_keeper --run -- COMMAND [ARGUMENT…]\n");
            return 2;
        }
        ::execvp(argv[3], &argv[3]);
        std::fprintf(stderr, "nerova_keeper: %s: %s\n", argv[3], std::strerror(errno));
        return 127;
    }
    std::string journal_file;
    bool windows = false;
    bool watch = false;
    for (int at = 1; at < argc; ++at) {
        const std::string word = argv[at];
        if (word == "--watch") {
            watch = true;
        } else if (word == "--windows-backends" && build::kAllowAutomation) {
            windows = true;
        } else if (word == "--journal" && at + 1 < argc) {
            journal_file = argv[++at];
        } else {
            std::fprintf(stderr, "usage: nerova_keeper [--watch] [--windows-backends] [--journal PATH]\n");
            return 2;
        }
    }
    // A window that goes away mid-answer must not end the keeper.
    std::signal(SIGPIPE, SIG_IGN);
    // Nothing of ours keeps a folder busy.
    if (::chdir("/") != 0) return 1;

    const Result<KeeperPlace> place = prepare_keeper_place();
    if (!place.ok()) {
        std::fprintf(stderr, "nerova_keeper: %s\n", place.error().c_str());
        return 1;
    }
    const std::unique_ptr<Booster> booster =
        make_booster(windows ? BoostSystem::Windows : BoostSystem::Native, system_runner(), journal_file);
    return run_keeper(*booster, running_game_processes, place.value(), keeper_auto_boost_parts(journal_file, watch));
}
