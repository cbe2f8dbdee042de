#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "integration/own_executable.h"

namespace nerova {

Result<std::string, StartFailure> own_executable_path() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            const int error = errno;
            return failure(StartFailure{error, std::strerror(error)});
        }
        // A full buffer may mean a cut path: grow and read again.
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace nerova
