#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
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
    while (text.size() < 64 * 1024) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got <= 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

void add_threads(int process_dir, GameCounters& counters) {
    const int tasks_fd = openat(process_dir, "task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tasks_fd < 0) return;
    DIR* tasks = fdopendir(tasks_fd);
    if (tasks == nullptr) {
        close(tasks_fd);
        return;
    }
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        const int task_fd = openat(tasks_fd, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (task_fd < 0) continue;
        if (auto schedule = parse_schedstat(read_small(task_fd, "schedstat"))) {
            counters.run_ns += schedule->run_ns;
            counters.wait_ns += schedule->wait_ns;
        }
        if (auto switches = parse_context_switches(read_small(task_fd, "status")))
            counters.nonvoluntary_switches += switches->nonvoluntary;
        close(task_fd);
    }
    closedir(tasks);  // closes tasks_fd
}

}  // namespace

GameCounters read_game_counters(std::span<const int> pids) {
    GameCounters counters;
    for (int pid : pids) {
        const std::string path = "/proc/" + std::to_string(pid);
        const int process_dir = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (process_dir < 0) continue;
        add_threads(process_dir, counters);
        close(process_dir);
    }
    return counters;
}

}  // namespace nerova
