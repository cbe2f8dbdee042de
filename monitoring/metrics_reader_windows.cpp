// How the machine is read on Windows: per-processor times from the kernel,
// GlobalMemoryStatusEx, GetTickCount64, the registry's product name and a
// Toolhelp process snapshot.

#include <windows.h>

#include <cpuid.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "base/unique_handle.h"
#include "base/windows_text.h"
#include "monitoring/cpu_load_tracker.h"
#include "monitoring/metrics_reader.h"
#include "monitoring/windows_product_name.h"

namespace nerova {
namespace {

// The first reading of a process waits this long so its load is real.
constexpr DWORD kFirstSampleWaitMs = 150;

// Windows counts in 100 ns units; the load tracker counts 10 ms ticks.
constexpr std::uint64_t kUnitsPerTick = 100000;

// Busy and total ticks of each processor, in the order the kernel lists them; empty when the query
// fails.
std::vector<CpuTimes> read_processor_times() {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    std::vector<SYSTEM_PROCESSOR_PERFORMANCE_INFORMATION> raw(system.dwNumberOfProcessors);
    ULONG returned = 0;
    const auto status = NtQuerySystemInformation(SystemProcessorPerformanceInformation, raw.data(),
                                                 static_cast<ULONG>(raw.size() * sizeof(raw[0])), &returned);
    if (status < 0) {
        return {};
    }
    // The kernel reports how many bytes it wrote, so entries it left unfilled are dropped here.
    raw.resize(returned / sizeof(raw[0]));
    std::vector<CpuTimes> times;
    times.reserve(raw.size());
    for (const auto& cpu : raw) {
        // Kernel time already contains idle time.
        const auto idle = static_cast<std::uint64_t>(cpu.IdleTime.QuadPart);
        const auto total = static_cast<std::uint64_t>(cpu.KernelTime.QuadPart + cpu.UserTime.QuadPart);
        // With idle 60000000, kernel 70000000 and user 30000000 units, total is 100000000, which
        // gives 400 busy ticks of 1000. Clamping idle to total keeps the unsigned subtraction from
        // wrapping.
        times.push_back({(total - std::min(idle, total)) / kUnitsPerTick, total / kUnitsPerTick});
    }
    return times;
}

std::string processor_brand() {
    std::array<unsigned int, 12> words{};
    unsigned int highest = __get_cpuid_max(0x80000000U, nullptr);
    // The brand string takes the three extended leaves up to 0x80000004; a processor without them
    // gets the plain name.
    if (highest < 0x80000004U) {
        return "CPU";
    }
    for (unsigned int leaf = 0; leaf < 3; ++leaf) {
        // Each leaf yields four registers, 16 bytes of text, so three leaves fill the 48 bytes of
        // words in order.
        __get_cpuid(0x80000002U + leaf, &words[leaf * 4], &words[leaf * 4 + 1], &words[leaf * 4 + 2],
                    &words[leaf * 4 + 3]);
    }
    std::string brand(sizeof(words), '\0');
    std::memcpy(brand.data(), words.data(), sizeof(words));
    // The text may end before byte 48; c_str supplies a terminator even when it fills them all.
    brand.resize(std::strlen(brand.c_str()));
    const auto first = brand.find_first_not_of(' ');
    const auto last = brand.find_last_not_of(' ');
    return first == std::string::npos ? std::string("CPU") : brand.substr(first, last - first + 1);
}

// Reads a string value in two calls, one for its size and one for its data. A missing value,
// another type or a value that outgrew the buffer in between gives nullopt.
std::optional<std::wstring> registry_text(HKEY root, const wchar_t* key, const wchar_t* name) {
    DWORD bytes = 0;
    if (RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The buffer is larger than the text, so the terminator and the spare characters after it are
    // cut off.
    value.resize(wcsnlen(value.c_str(), value.size()));
    return value;
}

std::optional<std::string> read_os_long_name() {
    constexpr const wchar_t* key = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    const auto product = registry_text(HKEY_LOCAL_MACHINE, key, L"ProductName");
    if (!product) {
        return std::nullopt;
    }
    std::optional<std::string> build;
    if (const auto number = registry_text(HKEY_LOCAL_MACHINE, key, L"CurrentBuildNumber")) {
        build = to_utf8(*number);
    }
    return windows_product_name(to_utf8(*product), build);
}

std::vector<ProcessInfo> read_processes() {
    std::vector<ProcessInfo> processes;
    UniqueHandle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)};
    if (!snapshot.valid()) {
        return processes;
    }
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless dwSize is set beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        processes.push_back({to_utf8(entry.szExeFile), static_cast<std::uint32_t>(entry.th32ProcessID)});
    }
    return processes;
}

// The getters return what the last sample stored, so before the first one they give zeros and
// empty lists. The brand and the system name are kept for the life of the reader, the rest is read
// anew on each sample.
class WindowsMetricsReader final : public MetricsReader {
public:
    void sample() override {
        MEMORYSTATUSEX memory{};
        memory.dwLength = sizeof(memory);
        // When the call fails, the figures of the previous sample stay.
        if (GlobalMemoryStatusEx(&memory)) {
            total_memory_ = memory.ullTotalPhys;
            available_memory_ = memory.ullAvailPhys;
        }
        uptime_seconds_ = GetTickCount64() / 1000;

        CpuLoadTracker& tracker = process_cpu_load_tracker();
        // A load is the change between two readings, so without a baseline one is taken first,
        // followed by a wait; later samples compare with the reading kept in the shared tracker.
        if (!tracker.has_baseline()) {
            tracker.update(read_processor_times());
            Sleep(kFirstSampleWaitMs);
        }
        const auto loads = tracker.update(read_processor_times());
        // processor_brand never returns an empty string, so CPUID is queried once per reader.
        if (brand_.empty()) {
            brand_ = processor_brand();
        }
        processors_.clear();
        for (const float load : loads) {
            processors_.push_back({brand_, load});
        }
        // The flag is separate because nullopt is also a finished answer: a failed registry read
        // is not tried again.
        if (!os_name_read_) {
            os_long_name_ = read_os_long_name();
            os_name_read_ = true;
        }
        processes_ = read_processes();
    }

    std::vector<ProcessorInfo> processors() const override { return processors_; }
    std::uint64_t total_memory_bytes() const override { return total_memory_; }
    std::uint64_t available_memory_bytes() const override { return available_memory_; }
    std::uint64_t uptime_seconds() const override { return uptime_seconds_; }
    std::optional<std::string> os_long_name() const override { return os_long_name_; }
    std::vector<ProcessInfo> processes() const override { return processes_; }

private:
    std::string brand_;
    std::vector<ProcessorInfo> processors_;
    std::uint64_t total_memory_ = 0;
    std::uint64_t available_memory_ = 0;
    std::uint64_t uptime_seconds_ = 0;
    std::optional<std::string> os_long_name_;
    bool os_name_read_ = false;
    std::vector<ProcessInfo> processes_;
};

}  // namespace

std::unique_ptr<MetricsReader> make_system_metrics_reader() { return std::make_unique<WindowsMetricsReader>(); }

}  // namespace nerova
