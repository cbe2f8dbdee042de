// The counters a session keeps show what the kernel did: a game sharing one
// processor with a hog waits for it as long as the hog does, and far less
// once the hog is put behind it. The two are compared over the same span,
// so the rest of a busy machine weighs on both alike.
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sessions/game_counters.h"

namespace nerova {
namespace {

// A child spinning on processor 0 until killed.
pid_t spinner() {
    const pid_t pid = fork();
    if (pid == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        sched_setaffinity(0, sizeof one, &one);
        volatile unsigned long turns = 0;
        while (true) turns = turns + 1;
    }
    return pid;
}

struct Children {
    std::vector<pid_t> pids;
    ~Children() {
        for (pid_t pid : pids) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// The waiting shares of two processes over the same span: whatever else
// runs on the machine weighs on both alike.
std::pair<double, double> waiting_shares_over(int first, int second, std::chrono::milliseconds span) {
    const int one[] = {first};
    const int other[] = {second};
    const GameCounters first_before = read_game_counters(one);
    const GameCounters second_before = read_game_counters(other);
    std::this_thread::sleep_for(span);
    const auto first_contention = contention_between(first_before, read_game_counters(one));
    const auto second_contention = contention_between(second_before, read_game_counters(other));
    return {first_contention ? first_contention->waiting_share : -1,
            second_contention ? second_contention->waiting_share : -1};
}

TEST(GameCounters, TheFavouredProcessWaitsLess) {
    Children children;
    const pid_t game = spinner();
    ASSERT_GT(game, 0);
    children.pids.push_back(game);
    const pid_t hog = spinner();
    ASSERT_GT(hog, 0);
    children.pids.push_back(hog);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    const auto [game_even, hog_even] = waiting_shares_over(game, hog, std::chrono::milliseconds(500));
    // Raising another process's nice value needs no rights.
    ASSERT_EQ(setpriority(PRIO_PROCESS, static_cast<id_t>(hog), 19), 0);
    const auto [game_favoured, hog_behind] = waiting_shares_over(game, hog, std::chrono::milliseconds(500));

    const double even_gap = hog_even - game_even;
    const double favoured_gap = hog_behind - game_favoured;
    EXPECT_GT(game_even, 0.3) << "sharing a processor, the game waits for it";
    EXPECT_GT(favoured_gap, even_gap + 0.1) << "even: game " << game_even << ", hog " << hog_even << "; favoured: game "
                                            << game_favoured << ", hog " << hog_behind;
}

TEST(GameCounters, ASamplerCountsThreadsThatSleptAsAFreshReadDoes) {
    Children children;
    const pid_t game = spinner();
    ASSERT_GT(game, 0);
    children.pids.push_back(game);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Stopped, its threads no longer run: the sampler's second look reads
    // their switches from memory.
    ASSERT_EQ(kill(game, SIGSTOP), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int pids[] = {game};
    GameCounterSampler sampler;
    const GameCounters first = sampler.sample(pids);
    EXPECT_GT(first.run_ns, 0U);
    EXPECT_EQ(sampler.sample(pids), first);
    EXPECT_EQ(read_game_counters(pids), first);
}

TEST(GameCounters, EndedOrMissingProcessesAddNothing) {
    const int missing[] = {0, -1, 999'999'999};
    EXPECT_EQ(read_game_counters(missing), GameCounters{});
    const int self[] = {static_cast<int>(getpid())};
    EXPECT_GT(read_game_counters(self).run_ns, 0U);
}

}  // namespace
}  // namespace nerova
