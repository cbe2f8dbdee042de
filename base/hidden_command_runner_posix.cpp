#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "base/hidden_command_runner.h"
#include "base/unique_fd.h"

extern char** environ;

namespace nerova {
namespace {

// strerror_r (GNU form): the host may start programs from two threads.
Failure<StartFailure> failure_from_errno(int code) {
    char buffer[256];
    return failure(StartFailure{code, ::strerror_r(code, buffer, sizeof buffer)});
}

// argv for posix_spawnp; the strings outlive the call.
std::vector<char*> make_argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

class SpawnActions {
public:
    SpawnActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    ~SpawnActions() {
        if (ok_) posix_spawn_file_actions_destroy(&actions_);
    }
    bool ok() const { return ok_; }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

// Waits for the child, retrying on signals. Killed by a signal counts as
// 128 + the signal, as shells report it: a failure either way.
std::uint32_t wait_for_exit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return 255;
    }
    if (WIFEXITED(status)) return static_cast<std::uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return 128U + static_cast<std::uint32_t>(WTERMSIG(status));
    return 255;
}

std::optional<std::array<UniqueFd, 2>> make_pipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    return std::array<UniqueFd, 2>{UniqueFd(fds[0]), UniqueFd(fds[1])};
}

// Reads both pipes until both reach end of file, so a child that fills one
// while we wait on the other never stalls.
void drain_both(UniqueFd& out_fd, UniqueFd& err_fd, std::string& out, std::string& err) {
    std::array<char, 65536> buffer{};
    while (out_fd.valid() || err_fd.valid()) {
        std::array<pollfd, 2> watched{};
        nfds_t count = 0;
        UniqueFd* owners[2] = {nullptr, nullptr};
        std::string* sinks[2] = {nullptr, nullptr};
        for (auto [fd, sink] : {std::pair{&out_fd, &out}, std::pair{&err_fd, &err}}) {
            if (!fd->valid()) continue;
            watched[count] = pollfd{fd->get(), POLLIN, 0};
            owners[count] = fd;
            sinks[count] = sink;
            ++count;
        }
        if (::poll(watched.data(), count, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (watched[i].revents == 0) continue;
            ssize_t got = ::read(owners[i]->get(), buffer.data(), buffer.size());
            if (got > 0) {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                owners[i]->reset();
            }
        }
    }
    // After a failed poll: closing our ends lets a writing child end.
    out_fd.reset();
    err_fd.reset();
}

class PosixRunner final : public HiddenCommandRunner {
public:
    Result<std::uint32_t, StartFailure> run_hidden(const std::string& program,
                                                   const std::vector<std::string>& args) override {
        // Our standard input and output may carry a protocol (the devtool's
        // session): a program must neither read it nor write into it.
        SpawnActions actions;
        if (!actions.ok()) return failure_from_errno(ENOMEM);
        int setup = posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (setup == 0) setup = posix_spawn_file_actions_adddup2(actions.get(), STDERR_FILENO, STDOUT_FILENO);
        if (setup != 0) return failure_from_errno(setup);

        auto argv = make_argv(program, args);
        pid_t pid = 0;
        int code = ::posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
        if (code != 0) return failure_from_errno(code);
        return wait_for_exit(pid);
    }

    Result<CapturedOutput, StartFailure> capture_hidden(const std::string& program,
                                                        const std::vector<std::string>& args) override {
        auto out_pipe = make_pipe();
        if (!out_pipe) return failure_from_errno(errno);
        auto err_pipe = make_pipe();
        if (!err_pipe) return failure_from_errno(errno);

        SpawnActions actions;
        if (!actions.ok()) return failure_from_errno(ENOMEM);
        int setup = posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (setup == 0) setup = posix_spawn_file_actions_adddup2(actions.get(), (*out_pipe)[1].get(), STDOUT_FILENO);
        if (setup == 0) setup = posix_spawn_file_actions_adddup2(actions.get(), (*err_pipe)[1].get(), STDERR_FILENO);
        if (setup != 0) return failure_from_errno(setup);

        auto argv = make_argv(program, args);
        pid_t pid = 0;
        int code = ::posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
        if (code != 0) return failure_from_errno(code);

        // Our copies of the write ends must go, or the reads never end.
        (*out_pipe)[1].reset();
        (*err_pipe)[1].reset();
        CapturedOutput captured;
        drain_both((*out_pipe)[0], (*err_pipe)[0], captured.stdout_bytes, captured.stderr_bytes);
        captured.exit_code = wait_for_exit(pid);
        return captured;
    }
};

}  // namespace

HiddenCommandRunner& system_runner() {
    static PosixRunner runner;
    return runner;
}

}  // namespace nerova
