#pragma once
// What the snapshot and the game scan read from the machine. Each platform
// has one file that says how (metrics_reader_linux.cpp / metrics_reader_windows.cpp).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nerova {

struct ProcessorInfo {
    std::string brand;
    float load_percent = 0.0F;  // 0-100
};

struct ProcessInfo {
    std::string exe_name;  // image file name with extension, as bytes from the OS
    std::uint32_t pid = 0;
};

class MetricsReader {
public:
    virtual ~MetricsReader() = default;
    // Samples memory, every processor's load and all processes.
    virtual void sample() = 0;
    virtual std::vector<ProcessorInfo> processors() const = 0;
    virtual std::uint64_t total_memory_bytes() const = 0;
    virtual std::uint64_t available_memory_bytes() const = 0;
    virtual std::uint64_t uptime_seconds() const = 0;
    virtual std::optional<std::string> os_long_name() const = 0;
    virtual std::vector<ProcessInfo> processes() const = 0;
};

std::unique_ptr<MetricsReader> make_system_metrics_reader();

}  // namespace nerova
