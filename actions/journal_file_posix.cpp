/*
 * Appends one line to a file and reports success only after the data has been flushed to disk.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "actions/journal_file.h"
#include "base/unique_fd.h"

namespace nerova {

Result<void> append_journal_line(const std::filesystem::path& file, std::string_view line) {
    // The line break joins the text first so that both go out in a single write.
    const std::string text = std::string(line) + "\n";
    std::error_code made;
    // An existing directory is not an error.
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) return failure(made.message());
    const UniqueFd fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.valid()) return failure(std::string(std::strerror(errno)));
    const ssize_t written = ::write(fd.get(), text.data(), text.size());
    if (written < 0) return failure(std::string(std::strerror(errno)));
    // A short write is reported, not continued: a second write could land after another process's
    // line. The part already written stays in the file.
    if (static_cast<std::size_t>(written) != text.size()) return failure(std::string("écriture incomplète"));
    if (::fsync(fd.get()) != 0) return failure(std::string(std::strerror(errno)));
    return {};
}

}  // namespace nerova
