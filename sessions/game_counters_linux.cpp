/*
 * Sums CPU time, run queue wait and forced switches over the threads of the given processes, read
 * from /proc. Each sample lists a process's task directory, reads every thread's schedstat, and
 * goes on to its status only when the thread has run since the last sample. The sampler's seen_
 * map carries the switch counts over between calls, so one sampler should follow one game. Totals
 * can fall when a thread ends, and contention_between gives no result for a span in which a
 * counter fell.
 */
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <string>

#include "sessions/game_counters.h"

namespace nerova {
namespace {

// A small /proc text read whole relative to `dir`; empty when unreadable.
std::string read_small(int dir, const char* name) {
    std::string text;
    const int fd = openat(dir, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return text;
    std::array<char, 4096> buffer{};
    // /proc files do not announce their size, so the text is read until the end, with a limit on
    // its growth.
    while (text.size() < 64 * 1024) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got <= 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

// Gives 0 for names that are not a whole number, such as "." and "..", which the caller then
// skips.
int thread_id(const char* name) {
    int tid = 0;
    const std::string_view text(name);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tid);
    return error == std::errc{} && end == text.data() + text.size() ? tid : 0;
}

}  // namespace

GameCounters GameCounterSampler::sample(std::span<const int> pids) {
    // Marks are cleared first and set again for each thread found, so the ones still unmarked at
    // the end can be dropped.
    for (auto& [tid, thread] : seen_) thread.present = false;
    GameCounters counters;
    for (int pid : pids) {
        const std::string path = "/proc/" + std::to_string(pid) + "/task";
        const int tasks_fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (tasks_fd < 0) continue;
        DIR* tasks = fdopendir(tasks_fd);
        // The directory stream takes over the descriptor only on success, so here it must still be
        // closed by hand.
        if (tasks == nullptr) {
            close(tasks_fd);
            continue;
        }
        while (const dirent* entry = readdir(tasks)) {
            const int tid = thread_id(entry->d_name);
            if (tid <= 0) continue;
            // Opening the thread's directory once ties both reads below to the same thread, even
            // if its id is reused in between.
            const int task_fd = openat(tasks_fd, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (task_fd < 0) continue;
            if (auto schedule = parse_schedstat(read_small(task_fd, "schedstat"))) {
                counters.run_ns += schedule->run_ns;
                counters.wait_ns += schedule->wait_ns;
                auto known = seen_.find(tid);
                // An unchanged run time means the stored switch count still holds: a thread at 500
                // ns in both samples costs one read, not two.
                if (known == seen_.end() || known->second.run_ns != schedule->run_ns) {
                    const auto switches = parse_context_switches(read_small(task_fd, "status"));
                    known = seen_
                                .insert_or_assign(
                                    tid, ThreadSeen{schedule->run_ns, switches ? switches->nonvoluntary : 0, false})
                                .first;
                }
                known->second.present = true;
                counters.nonvoluntary_switches += known->second.nonvoluntary_switches;
            }
            close(task_fd);
        }
        closedir(tasks);  // closes tasks_fd
    }
    // Threads that ended are forgotten, so a reused id starts afresh.
    std::erase_if(seen_, [](const auto& entry) { return !entry.second.present; });
    return counters;
}

GameCounters read_game_counters(std::span<const int> pids) { return GameCounterSampler().sample(pids); }

}  // namespace nerova
