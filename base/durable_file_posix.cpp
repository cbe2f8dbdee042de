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

// A link is never followed (O_NOFOLLOW) and a FIFO or device never waited on
// (O_NONBLOCK): only a regular file is ours to read and write.
Result<void> require_regular(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return failure(reason(errno));
    if (!S_ISREG(status.st_mode)) return failure(std::string("ce n’est pas un fichier ordinaire"));
    return {};
}

// The file the path names, locked with `operation` (flock's); a file renamed
// away while we waited for the lock is left for the one in its place.
Result<UniqueFd> open_locked(const std::filesystem::path& file, int flags, int operation) {
    for (;;) {
        UniqueFd fd(::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
        if (!fd.valid()) return failure(reason(errno));
        if (auto regular = require_regular(fd.get()); !regular.ok()) return failure(regular.error());
        while (::flock(fd.get(), operation) != 0) {
            if (errno != EINTR) return failure(reason(errno));
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd.get(), &held) != 0) return failure(reason(errno));
        if (::stat(file.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) return fd;
    }
}

Result<std::vector<std::string>> read_capped_lines(int fd) {
    LineCollector lines;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return failure(reason(errno));
        }
        if (got == 0) return lines.finish();
        lines.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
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

std::vector<std::string> read_lines(const std::filesystem::path& file) {
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid() || !require_regular(fd.get()).ok()) return {};
    Result<std::vector<std::string>> lines = read_capped_lines(fd.get());
    return lines.ok() ? std::move(lines).value() : std::vector<std::string>{};
}

Result<void> write_file_durably(const std::filesystem::path& file, std::string_view contents) {
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) return failure(made.message());

    // A name no one can guess, made by us (O_EXCL): nothing planted there
    // beforehand is written through.
    std::string partial = file.string() + ".partial-XXXXXX";
    {
        UniqueFd out(::mkostemp(partial.data(), O_CLOEXEC));
        if (!out.valid()) return failure(reason(errno));
        Result<void> written = write_all(out.get(), contents);
        if (written.ok() && ::fsync(out.get()) != 0) written = failure(reason(errno));
        if (!written.ok()) {
            ::unlink(partial.c_str());
            return written;
        }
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
    const Result<std::vector<std::string>> lines = read_capped_lines(opened.value().get());
    if (!lines.ok()) return failure(lines.error());
    const std::optional<std::string> contents = rewrite(lines.value());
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
