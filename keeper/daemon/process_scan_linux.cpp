#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "base/unique_fd.h"
#include "keeper/daemon/process_scan.h"
#include "monitoring/proc_parse.h"

namespace nerova {
namespace {

// A short /proc file read through the open /proc folder; empty when gone.
std::string read_small(int proc, const std::string& path) {
    UniqueFd fd(::openat(proc, path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return {};
    std::string text(4096, '\0');
    const ssize_t got = ::read(fd.get(), text.data(), text.size());
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

// argv[0]'s last component, else comm (cut to 15 bytes by the kernel).
std::string name_of(int proc, const std::string& pid) {
    std::string name = process_name(read_small(proc, pid + "/cmdline"), {});
    if (name.empty()) name = process_name({}, read_small(proc, pid + "/comm"));
    return name;
}

}  // namespace

bool process_is_own(std::uint32_t pid) {
    struct stat info {};
    return ::stat(("/proc/" + std::to_string(pid)).c_str(), &info) == 0 && info.st_uid == ::getuid();
}

std::vector<ProcessInfo> ProcessScan::own_processes() {
    std::vector<ProcessInfo> out;
    UniqueFd proc(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!proc.valid()) return out;
    DIR* dir = ::fdopendir(::dup(proc.get()));
    if (dir == nullptr) return out;
    const uid_t me = ::getuid();
    std::unordered_map<std::uint32_t, Known> seen;
    seen.reserve(known_.size() + 16);
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(entry->d_name, &end, 10);
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9' || *end != '\0') continue;
        const auto pid = static_cast<std::uint32_t>(number);
        Known known;
        const auto found = known_.find(pid);
        const bool seen_before = found != known_.end();
        if (seen_before) known = std::move(found->second);
        if (!known.settled) {
            // The folder's owner is the process's: another user's costs this
            // one look. Looked at again with the name, for a process that
            // changes user as it starts (su, setpriv).
            struct stat info {};
            if (::fstatat(proc.get(), entry->d_name, &info, 0) != 0) continue;
            known.settled = seen_before;
            known.own = info.st_uid == me;
            known.name = known.own ? name_of(proc.get(), entry->d_name) : std::string();
        }
        if (known.own && !known.name.empty()) out.push_back({known.name, pid});
        seen.emplace(pid, std::move(known));
    }
    ::closedir(dir);
    known_ = std::move(seen);
    return out;
}

}  // namespace nerova
