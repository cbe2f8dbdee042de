#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "base/unique_fd.h"
#include "monitoring/cpu_load_tracker.h"
#include "monitoring/metrics_reader.h"
#include "monitoring/proc_parse.h"

namespace nerova {
namespace {

// The first reading of a process waits this long so its load is real.
constexpr std::chrono::milliseconds kFirstSampleWait{150};

// Whole small /proc file; empty when it cannot be read (a process that ended).
std::string read_file(const std::string& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    std::string text;
    if (!fd.valid()) return text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    return text;
}

bool all_digits(const char* text) {
    if (*text == '\0') return false;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9') return false;
    }
    return true;
}

std::vector<ProcessInfo> list_processes() {
    std::vector<ProcessInfo> processes;
    DIR* dir = ::opendir("/proc");
    if (dir == nullptr) return processes;
    while (const dirent* entry = ::readdir(dir)) {
        if (!all_digits(entry->d_name)) continue;
        const std::string base = std::string("/proc/") + entry->d_name;
        // No argv[0]: a kernel thread or a process that has ended, never a
        // game; their names would cost one more read each, every poll.
        std::string name = process_name(read_file(base + "/cmdline"), {});
        if (name.empty()) continue;
        processes.push_back({std::move(name), static_cast<std::uint32_t>(std::stoul(entry->d_name))});
    }
    ::closedir(dir);
    return processes;
}

// The processor models and the system name do not change while the program
// runs: read once per process, not once per poll.
const std::vector<std::string>& processor_models() {
    static const std::vector<std::string> models = parse_cpu_models(read_file("/proc/cpuinfo"));
    return models;
}

const std::optional<std::string>& system_pretty_name() {
    static const std::optional<std::string> name = parse_pretty_name(read_file("/etc/os-release"));
    return name;
}

class LinuxMetricsReader final : public MetricsReader {
public:
    void sample() override {
        CpuLoadTracker& tracker = process_cpu_load_tracker();
        if (!tracker.has_baseline()) {
            tracker.update(parse_proc_stat(read_file("/proc/stat")));
            std::this_thread::sleep_for(kFirstSampleWait);
        }
        loads_ = tracker.update(parse_proc_stat(read_file("/proc/stat")));
        memory_ = parse_meminfo(read_file("/proc/meminfo"));
        uptime_ = parse_uptime_seconds(read_file("/proc/uptime"));
        processes_.reset();
    }

    std::vector<ProcessorInfo> processors() const override {
        const auto& models = processor_models();
        std::vector<ProcessorInfo> out;
        out.reserve(loads_.size());
        for (std::size_t i = 0; i < loads_.size(); ++i) {
            out.push_back({i < models.size() ? models[i] : std::string(), loads_[i]});
        }
        return out;
    }
    std::uint64_t total_memory_bytes() const override { return memory_.total_bytes; }
    std::uint64_t available_memory_bytes() const override { return memory_.available_bytes; }
    std::uint64_t uptime_seconds() const override { return uptime_; }
    std::optional<std::string> os_long_name() const override { return system_pretty_name(); }

    // Read once per sampling, and only by a caller that wants it.
    std::vector<ProcessInfo> processes() const override {
        if (!processes_) processes_ = list_processes();
        return *processes_;
    }

private:
    std::vector<float> loads_;
    MemoryFigures memory_;
    std::uint64_t uptime_ = 0;
    mutable std::optional<std::vector<ProcessInfo>> processes_;
};

}  // namespace

std::unique_ptr<MetricsReader> make_system_metrics_reader() { return std::make_unique<LinuxMetricsReader>(); }

}  // namespace nerova
