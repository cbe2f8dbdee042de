#include <spawn.h>
#include <sys/types.h>

#include "integration/relaunch.h"

extern char** environ;

namespace nerova {

// Window managers here give a new window the front on their own.
void let_next_instance_take_foreground() {}

bool start_own_executable(const std::vector<std::string>& command_line) {
    std::vector<char*> argv;
    argv.reserve(command_line.size() + 1);
    for (const std::string& argument : command_line) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // /proc/self/exe is the file this process runs, whatever PATH or the
    // working folder say.
    pid_t child = 0;
    return posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) == 0;
}

}  // namespace nerova
