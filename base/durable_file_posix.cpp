#include <fcntl.h>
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

Result<void> append_line_durably(const std::filesystem::path& file, std::string_view line) {
    return append_line_durably(
        file, line, [](int fd, const void* data, unsigned long size) -> long { return ::write(fd, data, size); });
}

Result<void> append_line_durably(const std::filesystem::path& file, std::string_view line, WriteCall write_call) {
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) return failure(made.message());
    const UniqueFd fd(::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.valid()) return failure(reason(errno));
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
