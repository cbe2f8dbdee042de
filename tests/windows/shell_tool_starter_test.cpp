// Lab tools go through the shell's "open", owned by the main window, on a
// thread with COM: a fake ShellExecuteExW records what it was handed.
#include "base/shell_tool_starter.h"

#include <objbase.h>

#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/windows_text.h"

namespace nerova {
namespace {

// What the last call of the fake received. The texts are copies, since the pointers in the call's
// structure belong to the caller and need not outlive the call.
struct Handed {
    std::wstring verb;
    std::wstring file;
    std::wstring parameters;
    HWND owner = nullptr;
    ULONG mask = 0;
    bool com_ready = false;
    int calls = 0;
};

// The fake has the signature of ShellExecuteExW, with no room for test state, so the record and
// the error to return are globals. The fake uses them on the fresh thread and the tests read them
// after its join, so no lock is needed.
Handed handed;
DWORD fake_error = ERROR_SUCCESS;

BOOL WINAPI fake_shell_execute(SHELLEXECUTEINFOW* info) {
    ++handed.calls;
    // A null pointer is recorded as empty text, because building a std::wstring from null is
    // undefined.
    handed.verb = info->lpVerb != nullptr ? info->lpVerb : L"";
    handed.file = info->lpFile != nullptr ? info->lpFile : L"";
    handed.parameters = info->lpParameters != nullptr ? info->lpParameters : L"";
    handed.owner = info->hwnd;
    handed.mask = info->fMask;
    // The query describes the calling thread, so this shows whether COM was set up on the very
    // thread that makes the shell call. A multithreaded apartment does not count as ready.
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    // The first single-threaded apartment of a process is its main one.
    handed.com_ready =
        SUCCEEDED(CoGetApartmentType(&type, &qualifier)) && (type == APTTYPE_STA || type == APTTYPE_MAINSTA);
    info->hProcess = nullptr;
    if (fake_error != ERROR_SUCCESS) {
        // ShellExecuteExW reports its reason through the thread's last error, so the fake sets it
        // directly before returning FALSE.
        SetLastError(fake_error);
        return FALSE;
    }
    return TRUE;
}

std::wstring system_folder() {
    wchar_t path[MAX_PATH] = {};
    GetSystemDirectoryW(path, MAX_PATH);
    return path;
}

// Run on a thread of its own, as a call of the page runs on the call pool.
Result<void, StartFailure> open_on_fresh_thread(const std::string& program, const std::vector<std::string>& args,
                                                ShellExecuteFunction execute) {
    // Result needs a value before the thread assigns the real one; starting from a failure means
    // success can only come from shell_open_tool.
    Result<void, StartFailure> result = failure(StartFailure{});
    // The join comes before the return, so the references captured by the lambda stay valid while
    // the thread uses them.
    std::thread([&] { result = shell_open_tool(program, args, execute); }).join();
    return result;
}

class ShellToolStarter : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals outlast a test, so both are reset here, or calls and errors would carry over
        // to the next one.
        handed = Handed{};
        fake_error = ERROR_SUCCESS;
        owner_ =
            CreateWindowExW(0, L"STATIC", L"nerova owner", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(owner_, nullptr);
        set_tool_owner(owner_);
    }
    void TearDown() override {
        // The owner is cleared before the window is destroyed, so the setting does not keep the
        // handle of a dead window.
        set_tool_owner(nullptr);
        DestroyWindow(owner_);
    }
    HWND owner_ = nullptr;
};

// One tool and what the shell should be handed for it. file_below_system is relative to the system
// folder, because PowerShell lies in a folder further down.
struct ToolCase {
    const char* program;
    std::vector<std::string> args;
    const wchar_t* file_below_system;
    const wchar_t* parameters;
};

class ShellToolStarterCases : public ShellToolStarter, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ShellToolStarterCases, OpensWithTheVerbOpenOwnedByTheWindowWithComReady) {
    ASSERT_TRUE(open_on_fresh_thread(GetParam().program, GetParam().args, &fake_shell_execute).ok());
    EXPECT_EQ(handed.calls, 1);
    EXPECT_EQ(handed.verb, L"open");
    EXPECT_EQ(handed.file, system_folder() + L"\\" + GetParam().file_below_system);
    EXPECT_EQ(handed.parameters, GetParam().parameters);
    EXPECT_EQ(handed.owner, owner_);
    EXPECT_TRUE(handed.com_ready);
    // This flag keeps the shell from showing an error box of its own, leaving the failure to the
    // returned result.
    EXPECT_TRUE(handed.mask & SEE_MASK_FLAG_NO_UI);
}

// The last case shows the quoting: the argument with spaces is wrapped in quotes, while -NoExit
// and -Command stay bare.
INSTANTIATE_TEST_SUITE_P(LabTools, ShellToolStarterCases,
                         ::testing::Values(ToolCase{"taskmgr.exe", {}, L"taskmgr.exe", L""},
                                           ToolCase{"mmc.exe", {"services.msc"}, L"mmc.exe", L"services.msc"},
                                           ToolCase{"mmc.exe", {"devmgmt.msc"}, L"mmc.exe", L"devmgmt.msc"},
                                           ToolCase{"resmon.exe", {}, L"resmon.exe", L""},
                                           ToolCase{"dfrgui.exe", {}, L"dfrgui.exe", L""},
                                           ToolCase{"perfmon.exe", {"/res"}, L"perfmon.exe", L"/res"},
                                           ToolCase{"powershell.exe",
                                                    {"-NoExit", "-Command", "Get-Process | Sort CPU"},
                                                    L"WindowsPowerShell\\v1.0\\powershell.exe",
                                                    L"-NoExit -Command \"Get-Process | Sort CPU\""}));

TEST_F(ShellToolStarter, NoOwnerWhileThereIsNoWindow) {
    // Undoes the owner that SetUp has set; the window itself still exists.
    set_tool_owner(nullptr);
    ASSERT_TRUE(open_on_fresh_thread("taskmgr.exe", {}, &fake_shell_execute).ok());
    EXPECT_EQ(handed.owner, nullptr);
}

TEST_F(ShellToolStarter, ARefusedConsentIsTheSystemsReason) {
    // ERROR_CANCELLED is what the shell reports when the user declines the elevation prompt.
    fake_error = ERROR_CANCELLED;
    const auto result = open_on_fresh_thread("taskmgr.exe", {}, &fake_shell_execute);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().os_error, ERROR_CANCELLED);
    EXPECT_EQ(result.error().system_message, windows_error_message(ERROR_CANCELLED));
}

TEST_F(ShellToolStarter, AMissingToolIsFileNotFoundThroughTheRealShell) {
    // This case calls the real ShellExecuteExW, so it runs without an owner window.
    set_tool_owner(nullptr);
    const auto result = open_on_fresh_thread("nerova-no-such-tool.exe", {}, &ShellExecuteExW);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().os_error, ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace nerova
