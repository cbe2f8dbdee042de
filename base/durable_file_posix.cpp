#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "base/durable_file.h"
#include "base/unique_fd.h"

namespace nerova {
namespace {

std::string reason(int error) { return std::generic_category().message(error); }

Result<void> write_all(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return failure(reason(errno));
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// The file the path names, locked with `operation` (flock's); a file renamed
// away while we waited for the lock is left for the one in its place.
Result<UniqueFd> open_locked(const std::filesystem::path& file, int flags, int operation) {
    for (;;) {
        UniqueFd fd(::open(file.c_str(), flags | O_CLOEXEC, 0600));
        if (!fd.valid()) return failure(reason(errno));
        while (::flock(fd.get(), operation) != 0) {
            if (errno != EINTR) return failure(reason(errno));
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd.get(), &held) != 0) return failure(reason(errno));
        if (::stat(file.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) return fd;
    }
}

Result<std::string> read_all(int fd) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return failure(reason(errno));
        }
        if (got == 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// An empty file counts as ending in one.
bool ends_with_line_break(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_size == 0) return true;
    char last = '\n';
    return ::pread(fd, &last, 1, status.st_size - 1) != 1 || last == '\n';
}

// The part that reached the disk ends the file unless another process
// appended behind it; then the next append starts on a line of its own.
void cut_off_partial_write(int fd, std::size_t written) {
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    struct stat status {};
    if (end < 0 || ::fstat(fd, &status) != 0 || status.st_size != end) return;
    if (::ftruncate(fd, end - static_cast<off_t>(written)) == 0) (void)::fsync(fd);
}

}  // namespace

Result<void> write_file_durably(const std::filesystem::path& file, std::string_view contents) {
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) return failure(made.message());

    std::filesystem::path partial = file;
    partial += ".partial";
    {
        UniqueFd out(::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (!out.valid()) return failure(reason(errno));
        if (auto written = write_all(out.get(), contents); !written.ok()) return written;
        if (::fsync(out.get()) != 0) return failure(reason(errno));
    }
    if (::rename(partial.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(partial.c_str());
        return failure(reason(error));
    }
    // The rename itself lives in the folder.
    UniqueFd folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid() || ::fsync(folder.get()) != 0) return failure(reason(errno));
    return {};
}

Result<void> rewrite_lines_durably(const std::filesystem::path& file, const LinesRewrite& rewrite) {
    if (!std::filesystem::exists(file)) return {};
    const Result<UniqueFd> opened = open_locked(file, O_RDONLY, LOCK_EX);
    if (!opened.ok()) return failure(opened.error());
    const Result<std::string> text = read_all(opened.value().get());
    if (!text.ok()) return failure(text.error());
    const std::optional<std::string> contents = rewrite(split_lines(text.value()));
    if (!contents) return {};
    // Renamed over the file while the lock is held: appends waiting for it
    // find the file replaced and open the new one.
    return write_file_durably(file, *contents);
}

Result<void> append_line_durably(const std::filesystem::path& file, std::string_view line) {
    return append_line_durably(
        file, line, [](int fd, const void* data, unsigned long size) -> long { return ::write(fd, data, size); });
}

Result<void> append_line_durably(const std::filesystem::path& file, std::string_view line, WriteCall write_call) {
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) return failure(made.message());
    const Result<UniqueFd> opened = open_locked(file, O_RDWR | O_APPEND | O_CREAT, LOCK_SH);
    if (!opened.ok()) return failure(opened.error());
    const UniqueFd& fd = opened.value();
    std::string text;
    if (!ends_with_line_break(fd.get())) text = "\n";
    text.append(line);
    text += '\n';
    const long written = write_call(fd.get(), text.data(), text.size());
    if (written < 0) return failure(reason(errno));
    if (static_cast<std::size_t>(written) != text.size()) {
        cut_off_partial_write(fd.get(), static_cast<std::size_t>(written));
        return failure(std::string("écriture incomplète (disque plein ?)"));
    }
    if (::fsync(fd.get()) != 0) return failure(reason(errno));
    return {};
}

}  // namespace nerova
