#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>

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

class SpawnAttributes {
public:
    explicit SpawnAttributes(short flags) {
        ok_ = posix_spawnattr_init(&attributes_) == 0;
        if (ok_ && posix_spawnattr_setflags(&attributes_, flags) != 0) {
            posix_spawnattr_destroy(&attributes_);
            ok_ = false;
        }
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    ~SpawnAttributes() {
        if (ok_) posix_spawnattr_destroy(&attributes_);
    }
    bool ok() const { return ok_; }
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_{};
    bool ok_ = false;
};

constexpr int kOurStream = -1;
constexpr int kNullDevice = -2;

int add_output(SpawnActions& actions, int fd, int target) {
    if (fd == kNullDevice) return posix_spawn_file_actions_addopen(actions.get(), target, "/dev/null", O_WRONLY, 0);
    if (fd >= 0) return posix_spawn_file_actions_adddup2(actions.get(), fd, target);
    return 0;
}

// stdin from the null device; stdout and stderr to the descriptors given,
// the null device, or ours; nothing else crosses over, whatever the rest of
// the host opened without close-on-exec.
int add_standard_streams(SpawnActions& actions, int out_fd, int err_fd) {
    int setup = posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (setup == 0) setup = add_output(actions, out_fd, STDOUT_FILENO);
    if (setup == 0) setup = add_output(actions, err_fd, STDERR_FILENO);
    if (setup == 0) setup = posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
    return setup;
}

Result<pid_t, StartFailure> spawn(const std::string& program, const std::vector<std::string>& args, int out_fd,
                                  int err_fd, short flags) {
    SpawnActions actions;
    if (!actions.ok()) return failure_from_errno(ENOMEM);
    if (const int setup = add_standard_streams(actions, out_fd, err_fd); setup != 0) return failure_from_errno(setup);
    SpawnAttributes attributes(flags);
    if (!attributes.ok()) return failure_from_errno(ENOMEM);
    auto argv = make_argv(program, args);
    pid_t pid = 0;
    const int code = ::posix_spawnp(&pid, program.c_str(), actions.get(), attributes.get(), argv.data(), environ);
    if (code != 0) return failure_from_errno(code);
    return pid;
}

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

using Clock = std::chrono::steady_clock;

// The exit code, or nothing when the child is still running at `until`.
std::optional<std::uint32_t> exit_before(pid_t pid, const std::optional<Clock::time_point>& until) {
    if (!until) return wait_for_exit(pid);
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            if (WIFEXITED(status)) return static_cast<std::uint32_t>(WEXITSTATUS(status));
            if (WIFSIGNALED(status)) return 128U + static_cast<std::uint32_t>(WTERMSIG(status));
            return 255;
        }
        if (ended < 0 && errno != EINTR) return 255;
        if (Clock::now() >= *until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::optional<std::array<UniqueFd, 2>> make_pipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    return std::array<UniqueFd, 2>{UniqueFd(fds[0]), UniqueFd(fds[1])};
}

// Milliseconds left for poll(): -1 waits without limit.
int poll_timeout(const std::optional<Clock::time_point>& until) {
    if (!until) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now()).count();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, 60'000));
}

// Reads both pipes until both reach end of file, so a child that fills one
// while we wait on the other never stalls. False when the deadline passed
// first.
bool drain_both(UniqueFd& out_fd, UniqueFd& err_fd, std::string& out, std::string& err,
                const std::optional<Clock::time_point>& until) {
    std::array<char, 65536> buffer{};
    bool in_time = true;
    while (out_fd.valid() || err_fd.valid()) {
        if (until && Clock::now() >= *until) {
            in_time = false;
            break;
        }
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
        if (::poll(watched.data(), count, poll_timeout(until)) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (watched[i].revents == 0) continue;
            ssize_t got = ::read(owners[i]->get(), buffer.data(), buffer.size());
            if (got > 0) {
                const std::size_t room = kCaptureLimitBytes - std::min(kCaptureLimitBytes, sinks[i]->size());
                sinks[i]->append(buffer.data(), std::min(room, static_cast<std::size_t>(got)));
            } else if (got == 0 || errno != EINTR) {
                owners[i]->reset();
            }
        }
    }
    // After a failed poll or the deadline: closing our ends lets a writing
    // child end.
    out_fd.reset();
    err_fd.reset();
    return in_time;
}

class PosixRunner final : public HiddenCommandRunner {
public:
    Result<std::uint32_t, StartFailure> run_hidden(const std::string& program,
                                                   const std::vector<std::string>& args) override {
        // Our standard output may carry a protocol (the devtool's session):
        // a program's output goes to our standard error instead.
        const auto pid = spawn(program, args, STDERR_FILENO, kOurStream, 0);
        if (!pid.ok()) return failure(pid.error());
        return wait_for_exit(pid.value());
    }

    Result<CapturedOutput, StartFailure> capture_hidden(const std::string& program,
                                                        const std::vector<std::string>& args,
                                                        CaptureDeadline deadline) override {
        std::optional<Clock::time_point> until;
        if (deadline) until = Clock::now() + *deadline;
        auto out_pipe = make_pipe();
        if (!out_pipe) return failure_from_errno(errno);
        auto err_pipe = make_pipe();
        if (!err_pipe) return failure_from_errno(errno);

        // Its own process group, so a deadline ends whatever it started too.
        const auto pid = spawn(program, args, (*out_pipe)[1].get(), (*err_pipe)[1].get(), POSIX_SPAWN_SETPGROUP);
        if (!pid.ok()) return failure(pid.error());

        // Our copies of the write ends must go, or the reads never end.
        (*out_pipe)[1].reset();
        (*err_pipe)[1].reset();
        CapturedOutput captured;
        const bool drained =
            drain_both((*out_pipe)[0], (*err_pipe)[0], captured.stdout_bytes, captured.stderr_bytes, until);
        // A child may close its output and still not end.
        const std::optional<std::uint32_t> code = drained ? exit_before(pid.value(), until) : std::nullopt;
        if (!code) {
            ::kill(-pid.value(), SIGKILL);
            (void)wait_for_exit(pid.value());
            return failure(StartFailure{ETIMEDOUT, kTimedOutText, true});
        }
        captured.exit_code = *code;
        return captured;
    }

    Result<void, StartFailure> start_detached(const std::string& program,
                                              const std::vector<std::string>& args) override {
        // A session of its own and none of our streams: the tool outlives the
        // host, its signals and whoever reads its output.
        const auto pid = spawn(program, args, kNullDevice, kNullDevice, POSIX_SPAWN_SETSID);
        if (!pid.ok()) return failure(pid.error());
        std::thread([child = pid.value()] { (void)wait_for_exit(child); }).detach();
        return {};
    }
};

}  // namespace

HiddenCommandRunner& system_runner() {
    static PosixRunner runner;
    return runner;
}

}  // namespace nerova
