#include <fcntl.h>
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
    const std::string text = std::string(line) + "\n";
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) return failure(made.message());
    const UniqueFd fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.valid()) return failure(reason(errno));
    const ssize_t written = ::write(fd.get(), text.data(), text.size());
    if (written < 0) return failure(reason(errno));
    if (static_cast<std::size_t>(written) != text.size()) return failure(std::string("écriture incomplète"));
    if (::fsync(fd.get()) != 0) return failure(reason(errno));
    return {};
}

}  // namespace nerova
