// Windows programs started without a console window (CREATE_NO_WINDOW),
// waited for until their capture's deadline, if any. Only the handles meant
// for the child are inherited, so a grandchild can never keep one of our
// pipes open.

#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <thread>

#include "base/hidden_command_runner.h"
#include "base/system_program_path.h"
#include "base/unique_handle.h"
#include "base/windows_command_line.h"
#include "base/windows_text.h"

namespace nerova {
namespace {

Failure<StartFailure> last_failure() {
    const DWORD code = GetLastError();
    return failure(StartFailure{static_cast<int>(code), windows_error_message(code)});
}

// An inheritable copy of one of our own handles, for the child only.
UniqueHandle inheritable_copy(HANDLE source) {
    HANDLE copy = nullptr;
    if (source == nullptr || source == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), source, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
        return UniqueHandle{};
    }
    return UniqueHandle{copy};
}

class AttributeList {
public:
    explicit AttributeList(std::vector<HANDLE> handles) : handles_(std::move(handles)) {}
    ~AttributeList() {
        if (initialised_) {
            DeleteProcThreadAttributeList(list());
        }
    }
    AttributeList(const AttributeList&) = delete;
    AttributeList& operator=(const AttributeList&) = delete;

    // Restricts inheritance to exactly the handles given.
    bool build() {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage_ = std::make_unique<unsigned char[]>(size);
        if (!InitializeProcThreadAttributeList(list(), 1, 0, &size)) {
            return false;
        }
        initialised_ = true;
        return UpdateProcThreadAttribute(list(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                         handles_.size() * sizeof(HANDLE), nullptr, nullptr) != FALSE;
    }
    [[nodiscard]] LPPROC_THREAD_ATTRIBUTE_LIST list() const {
        return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.get());
    }

private:
    std::vector<HANDLE> handles_;
    std::unique_ptr<unsigned char[]> storage_;
    bool initialised_ = false;
};

struct StdHandles {
    UniqueHandle input;
    UniqueHandle output;
    UniqueHandle error;
};

struct Started {
    UniqueHandle process;
    UniqueHandle thread;
};

const std::string& system_folder() {
    static const std::string folder = [] {
        std::wstring path(MAX_PATH, L'\0');
        const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
        if (length == 0 || length >= path.size()) return std::string{};
        path.resize(length);
        return to_utf8(path);
    }();
    return folder;
}

Result<Started, StartFailure> start_hidden(const std::string& program, const std::vector<std::string>& args,
                                           const StdHandles& child_std, DWORD extra_flags = 0) {
    const std::wstring application = to_wide(system_program_path(program, system_folder()));
    std::wstring command_line = to_wide(windows_command_line(program, args));

    std::vector<HANDLE> inherited;
    for (const UniqueHandle* handle : {&child_std.input, &child_std.output, &child_std.error}) {
        if (handle->valid()) {
            inherited.push_back(handle->get());
        }
    }

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof(startup);
    AttributeList attributes(inherited);
    DWORD flags = CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | extra_flags;
    if (!inherited.empty()) {
        if (!attributes.build()) {
            return last_failure();
        }
        startup.lpAttributeList = attributes.list();
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = child_std.input.valid() ? child_std.input.get() : nullptr;
        startup.StartupInfo.hStdOutput = child_std.output.valid() ? child_std.output.get() : nullptr;
        startup.StartupInfo.hStdError = child_std.error.valid() ? child_std.error.get() : nullptr;
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    }

    PROCESS_INFORMATION info{};
    // The full path as application name: no search of our folder or the current one.
    if (!CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, inherited.empty() ? FALSE : TRUE,
                        flags, nullptr, nullptr, &startup.StartupInfo, &info)) {
        return last_failure();
    }
    return Started{UniqueHandle{info.hProcess}, UniqueHandle{info.hThread}};
}

std::uint32_t wait_for_exit(const Started& started) {
    WaitForSingleObject(started.process.get(), INFINITE);
    DWORD code = 0;
    if (!GetExitCodeProcess(started.process.get(), &code)) {
        code = static_cast<DWORD>(-1);
    }
    return static_cast<std::uint32_t>(code);
}

// Keeps the first kCaptureLimitBytes; the rest is read and dropped so the
// child never blocks on a full pipe.
std::string read_to_end(HANDLE pipe) {
    std::string bytes;
    std::array<char, 65536> buffer{};
    DWORD got = 0;
    while (ReadFile(pipe, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got > 0) {
        const std::size_t room = kCaptureLimitBytes - std::min(kCaptureLimitBytes, bytes.size());
        bytes.append(buffer.data(), std::min<std::size_t>(room, got));
    }
    return bytes;
}

UniqueHandle null_device_input() {
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return UniqueHandle{CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &security, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr)};
}

struct Pipe {
    UniqueHandle read_end;   // ours, not inheritable
    UniqueHandle write_end;  // the child's
};

bool make_pipe(Pipe& pipe) {
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &security, 0)) {
        return false;
    }
    pipe.read_end.reset(read_end);
    pipe.write_end.reset(write_end);
    return SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0) != FALSE;
}

class WindowsRunner final : public HiddenCommandRunner {
public:
    Result<std::uint32_t, StartFailure> run_hidden(const std::string& program,
                                                   const std::vector<std::string>& args) override {
        StdHandles child_std{null_device_input(), inheritable_copy(GetStdHandle(STD_OUTPUT_HANDLE)),
                             inheritable_copy(GetStdHandle(STD_ERROR_HANDLE))};
        const auto started = start_hidden(program, args, child_std);
        if (!started.ok()) {
            return failure(started.error());
        }
        return wait_for_exit(started.value());
    }

    Result<void, StartFailure> start_detached(const std::string& program,
                                              const std::vector<std::string>& args) override {
        // Our handles to it close here; the tool runs on, owing us nothing.
        // Out of a launcher's or terminal's job first, so closing them does
        // not take the keeper along; a job that forbids it refuses the start.
        auto started = start_hidden(program, args, StdHandles{null_device_input(), {}, {}}, CREATE_BREAKAWAY_FROM_JOB);
        if (!started.ok() && started.error().os_error == ERROR_ACCESS_DENIED) {
            started = start_hidden(program, args, StdHandles{null_device_input(), {}, {}});
        }
        if (!started.ok()) {
            return failure(started.error());
        }
        return {};
    }

    Result<CapturedOutput, StartFailure> capture_hidden(const std::string& program,
                                                        const std::vector<std::string>& args,
                                                        CaptureDeadline deadline) override {
        UniqueHandle null_input = null_device_input();
        if (!null_input.valid()) {
            return last_failure();
        }
        Pipe out;
        Pipe err;
        if (!make_pipe(out) || !make_pipe(err)) {
            return last_failure();
        }
        StdHandles child_std{std::move(null_input), std::move(out.write_end), std::move(err.write_end)};
        // Started suspended and put in a job before it runs, so a deadline
        // ends whatever it started too.
        const auto started = start_hidden(program, args, child_std, CREATE_SUSPENDED);
        // The child holds its own copies now; ours must go, or the reads never end.
        child_std = StdHandles{};
        if (!started.ok()) {
            return failure(started.error());
        }
        UniqueHandle job{CreateJobObjectW(nullptr, nullptr)};
        const bool in_job = job.valid() && AssignProcessToJobObject(job.get(), started.value().process.get());
        ResumeThread(started.value().thread.get());

        // Both pipes drained at once: a child filling one never stalls on the other.
        std::string stdout_bytes;
        std::string stderr_bytes;
        std::thread stdout_reader([&] { stdout_bytes = read_to_end(out.read_end.get()); });
        std::thread stderr_reader([&] { stderr_bytes = read_to_end(err.read_end.get()); });
        const DWORD wait_ms = deadline ? static_cast<DWORD>(deadline->count()) : INFINITE;
        const bool in_time = WaitForSingleObject(started.value().process.get(), wait_ms) != WAIT_TIMEOUT;
        if (!in_time) {
            // Ending every holder of the pipes' write ends ends the reads.
            if (!in_job || !TerminateJobObject(job.get(), 1)) {
                TerminateProcess(started.value().process.get(), 1);
            }
        }
        stdout_reader.join();
        stderr_reader.join();
        if (!in_time) {
            return failure(StartFailure{WAIT_TIMEOUT, kTimedOutText, true});
        }

        const std::uint32_t code = wait_for_exit(started.value());
        return CapturedOutput{code, std::move(stdout_bytes), std::move(stderr_bytes)};
    }
};

}  // namespace

HiddenCommandRunner& system_runner() {
    static WindowsRunner runner;
    return runner;
}

}  // namespace nerova
