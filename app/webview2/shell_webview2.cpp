// The WebView2 shell's window: a Win32 window whose client area is a
// WebView2 controller. What the view shows and what its page may do is the
// page host's (page_host_webview2.cpp); every Win32 and WebView2 type stays
// in this folder.

#include "app/webview2/shell_webview2.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "app/webview2/missing_runtime_dialog.h"
#include "app/webview2/page_host.h"
#include "app/webview2/start_failure_dialog.h"
#include "app/window_fit.h"
#include "app/window_tasks.h"
#include "assets/private_origin.h"
#include "base/shell_tool_starter.h"
#include "base/windows_text.h"
#include "bridge/page_bridge.h"

#ifndef NEROVA_WEBVIEW2_TARGET_VERSION
#error "NEROVA_WEBVIEW2_TARGET_VERSION: the browser version the WebView2 SDK targets"
#endif

namespace nerova {
namespace {

constexpr const wchar_t* kWindowClass = L"NerovaFrameforgeWindow";
constexpr UINT kAnswersMessage = WM_APP + 1;
constexpr UINT kCloseMessage = WM_APP + 2;
constexpr UINT kTaskMessage = WM_APP + 3;
constexpr UINT kRecreateMessage = WM_APP + 4;
// A browser process that keeps ending is not brought back for ever.
constexpr int kMostRecreations = 3;
// How long a closing window waits for the browser process to end, so that a
// restarted instance never meets the old one's files still in use.
constexpr ULONGLONG kBrowserExitWaitMs = 5000;
constexpr WORD kIconGroup = 32512;
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// The interface's background, #05070b.
constexpr COLORREF kPageBackground = RGB(0x05, 0x07, 0x0b);
// What the loader answers when no WebView2 runtime is installed.
constexpr HRESULT kRuntimeMissing = static_cast<HRESULT>(0x80070002);

std::string describe(const char* what, HRESULT result) {
    char code[16];
    std::snprintf(code, sizeof(code), "0x%08lX", static_cast<unsigned long>(result));
    return std::string(what) + " (" + code + ": " + windows_error_message(static_cast<unsigned long>(result)) + ")";
}

// Looked up, not imported: an older Windows 10 lacks some of them, and an
// import it lacks would stop the program before its first line.
template <typename Function>
Function user32_function(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 == nullptr ? nullptr
                             : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

void ask_per_monitor_scaling() {
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    static const auto set_context = user32_function<SetContext>("SetProcessDpiAwarenessContext");
    if (set_context != nullptr) set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

UINT window_dpi(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    static const auto get_dpi = user32_function<GetDpi>("GetDpiForWindow");
    const UINT dpi = get_dpi != nullptr ? get_dpi(window) : 0;
    return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// What the borders and title add to the client area at `dpi`.
PixelSize frame_size(UINT dpi) {
    using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = user32_function<Adjust>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, 0, 0};
    if (adjust == nullptr || !adjust(&frame, kWindowStyle, FALSE, 0, dpi)) {
        AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    }
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The monitor's work area, and its top left corner.
RECT work_area(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) return RECT{};
    return info.rcWork;
}

WindowFit window_fit(HWND window, const ShellSettings& settings) {
    const UINT dpi = window_dpi(window);
    const RECT work = work_area(window);
    return fit_window({settings.inner_width, settings.inner_height},
                      {settings.min_inner_width, settings.min_inner_height}, frame_size(dpi), static_cast<int>(dpi),
                      {work.right - work.left, work.bottom - work.top});
}

bool register_window_class(WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconGroup));
    if (window_class.hIcon == nullptr) window_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    window_class.hIconSm =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconGroup), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The page's own background behind it: no white flash at first paint or
    // while resizing. Kept for the life of the class.
    window_class.hbrBackground = CreateSolidBrush(kPageBackground);
    window_class.lpszClassName = kWindowClass;
    return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

class WebView2Shell final : public Shell {
public:
    WebView2Shell(const ShellSettings& settings, CallDispatcher dispatcher, WebView2Parts parts)
        : settings_(settings), parts_(std::move(parts)) {
        PageHostSettings page;
        page.assets = settings.assets;
        page.call_key = new_call_key();
        page.origins.emplace_back(kWebView2Origin);
        if (!settings.development_url.empty()) {
            std::string development = settings.development_url;
            while (!development.empty() && development.back() == '/') development.pop_back();
            page.origins.push_back(std::move(development));
        }
        page.developer_tools = settings.developer_tools;
        page_host_ = std::make_unique<PageHost>(std::move(page), std::move(dispatcher),
                                                [this](std::string message) { queue_answer(std::move(message)); });
    }

    ~WebView2Shell() override {
        release();
        if (com_initialised_) CoUninitialize();
    }

    Result<void> build();
    void run() override {
        MSG message;
        while (state_ == State::Ready && GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        release();
        // The web view could not be brought back after its browser ended.
        if (state_ == State::Failed) show_failure(StartFailureKind::Other);
    }
    // Safe from any thread.
    void quit() override {
        if (HWND window = window_.load()) PostMessageW(window, kCloseMessage, 0, 0);
    }
    bool run_on_window_thread(const std::function<void()>& task) override {
        const std::shared_ptr<WindowTask> waiting = tasks_.add(task);
        if (!waiting) return false;
        {
            std::lock_guard lock(answers_mutex_);
            window_tasks_.push_back(waiting);
        }
        HWND window = window_.load();
        if (window == nullptr || !PostMessageW(window, kTaskMessage, 0, 0)) tasks_.settle(waiting, false);
        return waiting->done.get();
    }

private:
    enum class State { Creating, Ready, Failed, Closed };

    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    bool create_window();
    HRESULT on_environment(HRESULT result, ICoreWebView2Environment* environment);
    HRESULT on_controller(HRESULT result, ICoreWebView2Controller* controller);
    HRESULT start_environment();
    void on_bridge_ready(HRESULT result);
    void on_process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND kind);
    void recreate_web_view();
    bool making_web_view() const { return state_ == State::Creating || recreating_; }
    void fail(std::string description) {
        if (!making_web_view()) return;
        failure_ = std::move(description);
        state_ = State::Failed;
        recreating_ = false;
    }
    void show_failure(StartFailureKind kind) {
        if (parts_.start_failed) parts_.start_failed(kind, failure_);
    }
    void fail_environment(HRESULT result) {
        runtime_missing_ = result == kRuntimeMissing;
        fail(runtime_missing_ ? "Could not find the WebView2 Runtime."
                              : describe("the WebView2 environment could not be created", result));
    }
    void fit_web_view() {
        RECT client{};
        if (controller_ && GetClientRect(window_.load(), &client)) controller_->put_Bounds(client);
    }
    void queue_answer(std::string message) {
        {
            std::lock_guard lock(answers_mutex_);
            answers_.push_back(std::move(message));
        }
        // A window that is gone takes no answers: they stay queued and go with the shell.
        if (HWND window = window_.load()) PostMessageW(window, kAnswersMessage, 0, 0);
    }
    void deliver_answers() {
        if (!page_host_) return;
        std::deque<std::string> ready;
        {
            std::lock_guard lock(answers_mutex_);
            ready.swap(answers_);
        }
        for (const std::string& message : ready) page_host_->post_answer(message);
    }
    void run_window_tasks() {
        std::deque<std::shared_ptr<WindowTask>> ready;
        {
            std::lock_guard lock(answers_mutex_);
            ready.swap(window_tasks_);
        }
        for (const auto& task : ready) tasks_.run(task);
    }
    void close_web_view();
    void wait_for_browser_exit();
    void release();

    ShellSettings settings_;
    WebView2Parts parts_;
    std::unique_ptr<PageHost> page_host_;
    bool com_initialised_ = false;
    std::atomic<HWND> window_ = nullptr;
    State state_ = State::Creating;
    std::string failure_;
    bool runtime_missing_ = false;
    bool recreating_ = false;
    int recreations_ = 0;
    // Set by the environment once its browser process has ended.
    std::shared_ptr<bool> browser_exited_;
    ComPtr<ICoreWebView2Environment5> watched_environment_;
    EventRegistrationToken exit_token_{};
    ComPtr<ICoreWebView2Environment> environment_;
    ComPtr<ICoreWebView2Controller> controller_;
    ComPtr<ICoreWebView2> view_;
    std::mutex answers_mutex_;
    std::deque<std::string> answers_;
    std::deque<std::shared_ptr<WindowTask>> window_tasks_;
    WindowTasks tasks_;
    // Completions the runtime delivers after the shell is gone find it expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

Result<void> WebView2Shell::build() {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    com_initialised_ = SUCCEEDED(com);
    if (!com_initialised_) return failure(describe("COM could not be initialised for the window thread", com));
    // No window at all when the loader is missing: the message says why.
    if (parts_.loader_present && !parts_.loader_present()) {
        failure_ = "WebView2Loader.dll is missing beside the program";
        show_failure(StartFailureKind::LoaderMissing);
        return failure(failure_);
    }
    // Before the first window; refused harmlessly when the manifest already chose.
    ask_per_monitor_scaling();
    if (!create_window()) {
        failure_ = "the window could not be created: " + windows_error_message(GetLastError());
        show_failure(StartFailureKind::Other);
        return failure(failure_);
    }

    if (const HRESULT started = start_environment(); FAILED(started)) fail_environment(started);

    // The environment and the controller arrive through the message loop.
    MSG message;
    while (state_ == State::Creating && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (state_ != State::Failed) return {};
    release();
    if (runtime_missing_) {
        if (parts_.runtime_missing) parts_.runtime_missing();
    } else {
        show_failure(StartFailureKind::Other);
    }
    return failure(failure_);
}

HRESULT WebView2Shell::start_environment() {
    ComPtr<ICoreWebView2EnvironmentOptions> options;
    options.Attach(new EnvironmentOptions(L"fr-FR", NEROVA_WEBVIEW2_TARGET_VERSION));
    auto created = make_callback<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
        IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
        [this, alive = std::weak_ptr<int>(alive_)](HRESULT result, ICoreWebView2Environment* environment) {
            return alive.expired() ? S_OK : on_environment(result, environment);
        });
    return parts_.create_environment(to_wide(settings_.data_directory), options.Get(), created.Get());
}

bool WebView2Shell::create_window() {
    if (!register_window_class(&WebView2Shell::window_procedure)) return false;
    const std::wstring title = to_wide(settings_.title);
    HWND window = CreateWindowExW(0, kWindowClass, title.c_str(), kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr) return false;
    window_ = window;
    // A tool asking for elevation shows its consent prompt over this window.
    set_tool_owner(window);
    // Sized once the window knows its monitor's scale, within its work area;
    // placed by the system, moved only as far as needed to lie inside it.
    const WindowFit fit = window_fit(window, settings_);
    const RECT work = work_area(window);
    RECT placed{};
    GetWindowRect(window, &placed);
    const int x = keep_inside(placed.left, fit.start.width, work.left, work.right - work.left);
    const int y = keep_inside(placed.top, fit.start.height, work.top, work.bottom - work.top);
    SetWindowPos(window, nullptr, x, y, fit.start.width, fit.start.height, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOWDEFAULT);
    UpdateWindow(window);
    SetForegroundWindow(window);
    return true;
}

HRESULT WebView2Shell::on_environment(HRESULT result, ICoreWebView2Environment* environment) {
    if (!making_web_view()) return S_OK;
    if (FAILED(result) || environment == nullptr) {
        fail_environment(FAILED(result) ? result : E_POINTER);
        return S_OK;
    }
    environment_ = environment;
    auto created = make_callback<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
        IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
        [this, alive = std::weak_ptr<int>(alive_)](HRESULT controller_result, ICoreWebView2Controller* controller) {
            if (!alive.expired()) return on_controller(controller_result, controller);
            // The window closed while the web view was being made.
            if (controller != nullptr) controller->Close();
            return S_OK;
        });
    if (HRESULT started = environment->CreateCoreWebView2Controller(window_.load(), created.Get()); FAILED(started)) {
        fail(describe("the web view could not be created", started));
    }
    return S_OK;
}

HRESULT WebView2Shell::on_controller(HRESULT result, ICoreWebView2Controller* controller) {
    if (!making_web_view()) {
        if (controller != nullptr) controller->Close();
        return S_OK;
    }
    if (FAILED(result) || controller == nullptr) {
        fail(describe("the web view could not be created", FAILED(result) ? result : E_POINTER));
        return S_OK;
    }
    controller_ = controller;
    if (HRESULT got = controller->get_CoreWebView2(&view_); FAILED(got) || !view_) {
        fail(describe("the web view could not be created", FAILED(got) ? got : E_POINTER));
        return S_OK;
    }
    PageEvents events;
    events.bridge_ready = [this](HRESULT bridge) { on_bridge_ready(bridge); };
    events.process_failed = [this](COREWEBVIEW2_PROCESS_FAILED_KIND kind) { on_process_failed(kind); };
    if (HRESULT attached = page_host_->attach(environment_.Get(), view_.Get(), std::move(events)); FAILED(attached)) {
        fail(describe("the web view could not be set up", attached));
        return S_OK;
    }
    ComPtr<ICoreWebView2Controller2> painted;
    if (SUCCEEDED(controller->QueryInterface(IID_ICoreWebView2Controller2,
                                             reinterpret_cast<void**>(painted.GetAddressOf()))) &&
        painted) {
        painted->put_DefaultBackgroundColor(COREWEBVIEW2_COLOR{255, 0x05, 0x07, 0x0b});
    }
    fit_web_view();
    controller->put_IsVisible(IsIconic(window_.load()) ? FALSE : TRUE);
    // The page opens once the bridge script is registered (on_bridge_ready).
    return S_OK;
}

void WebView2Shell::on_bridge_ready(HRESULT result) {
    if (!making_web_view() || !view_) return;
    if (FAILED(result)) {
        fail(describe("the page bridge could not be added", result));
        return;
    }
    const std::string start = start_address(settings_, kWebView2Origin);
    if (HRESULT navigated = view_->Navigate(to_wide(start).c_str()); FAILED(navigated)) {
        fail(describe("the start page could not be opened", navigated));
        return;
    }
    controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
    state_ = State::Ready;
    recreating_ = false;
}

void WebView2Shell::on_process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
    switch (kind) {
        // The page's own process: the same page, loaded again, with the
        // bridge script that stays registered on the view.
        case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
        case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
            if (view_) view_->Reload();
            return;
        // The whole browser: this view is dead and a new one is made, out of
        // the event's own call.
        case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
            if (HWND window = window_.load()) PostMessageW(window, kRecreateMessage, 0, 0);
            return;
        // Frames, the GPU and utility processes: the runtime brings them back.
        default: return;
    }
}

void WebView2Shell::recreate_web_view() {
    if (state_ != State::Ready || recreating_) return;
    recreating_ = true;
    if (++recreations_ > kMostRecreations) {
        fail("the WebView2 browser process ended " + std::to_string(kMostRecreations) + " times");
        return;
    }
    // Calls under way keep running; their answers reach the new view.
    page_host_->detach();
    if (controller_) controller_->Close();
    view_.Reset();
    controller_.Reset();
    environment_.Reset();
    if (const HRESULT started = start_environment(); FAILED(started)) {
        fail(describe("the WebView2 environment could not be created again", started));
    }
}

LRESULT CALLBACK WebView2Shell::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<WebView2Shell*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(window, message, wparam, lparam) : DefWindowProcW(window, message, wparam, lparam);
}

LRESULT WebView2Shell::handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_GETMINMAXINFO: {
            const PixelSize minimum = window_fit(window, settings_).minimum;
            reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {minimum.width, minimum.height};
            return 0;
        }
        case WM_SIZE:
            // A minimised window's page is hidden: its timers slow down and
            // nothing paints until the window is back.
            if (controller_) controller_->put_IsVisible(wparam == SIZE_MINIMIZED ? FALSE : TRUE);
            if (wparam != SIZE_MINIMIZED) fit_web_view();
            // Minimised, it hands back what it can; older runtimes lack the call.
            if (ComPtr<ICoreWebView2_19> lean;
                view_ &&
                SUCCEEDED(view_->QueryInterface(IID_ICoreWebView2_19, reinterpret_cast<void**>(lean.GetAddressOf())))) {
                lean->put_MemoryUsageTargetLevel(wparam == SIZE_MINIMIZED
                                                     ? COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL_LOW
                                                     : COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL_NORMAL);
            }
            return 0;
        case WM_MOVE:
            if (controller_) controller_->NotifyParentWindowPositionChanged();
            return 0;
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SETFOCUS:
            if (controller_) controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
            return 0;
        case kAnswersMessage: deliver_answers(); return 0;
        case kTaskMessage: run_window_tasks(); return 0;
        case kRecreateMessage: recreate_web_view(); return 0;
        case WM_CLOSE:
        case kCloseMessage:
            // The web view goes while its window is still there.
            close_web_view();
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            window_ = nullptr;
            set_tool_owner(nullptr);
            if (state_ == State::Ready || state_ == State::Creating) {
                state_ = State::Closed;
                // A WM_CLOSE sent from another thread is handled inside
                // GetMessageW, which would then wait on for ever.
                PostQuitMessage(0);
            }
            return 0;
        default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

void WebView2Shell::close_web_view() {
    // Calls first: no answer may reach a view that is going, and no call may
    // wait for a window task that will never run. Then the handlers, then
    // the web view itself.
    tasks_.close();
    page_host_.reset();
    if (controller_) {
        // Watched before the close, so that its end cannot be missed.
        ComPtr<ICoreWebView2Environment5> watched;
        if (environment_ &&
            SUCCEEDED(environment_->QueryInterface(IID_ICoreWebView2Environment5,
                                                   reinterpret_cast<void**>(watched.GetAddressOf()))) &&
            watched) {
            auto exited = std::make_shared<bool>(false);
            auto handler = make_callback<ICoreWebView2BrowserProcessExitedEventHandler>(
                IID_ICoreWebView2BrowserProcessExitedEventHandler,
                [exited](ICoreWebView2Environment*, ICoreWebView2BrowserProcessExitedEventArgs*) {
                    *exited = true;
                    return S_OK;
                });
            if (SUCCEEDED(watched->add_BrowserProcessExited(handler.Get(), &exit_token_))) {
                watched_environment_ = watched;
                browser_exited_ = exited;
            }
        }
        controller_->Close();
    }
    view_.Reset();
    controller_.Reset();
    environment_.Reset();
}

void WebView2Shell::wait_for_browser_exit() {
    if (!watched_environment_) return;
    const ULONGLONG deadline = GetTickCount64() + kBrowserExitWaitMs;
    // The event comes through this thread's messages.
    while (!*browser_exited_ && GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    watched_environment_->remove_BrowserProcessExited(exit_token_);
    watched_environment_.Reset();
    browser_exited_.reset();
}

void WebView2Shell::release() {
    close_web_view();
    if (HWND window = window_.exchange(nullptr)) DestroyWindow(window);
    wait_for_browser_exit();
}

}  // namespace

Result<std::unique_ptr<Shell>> create_webview2_shell(const ShellSettings& settings, CallDispatcher dispatcher,
                                                     WebView2Parts parts) {
    auto shell = std::make_unique<WebView2Shell>(settings, std::move(dispatcher), std::move(parts));
    if (const Result<void> built = shell->build(); !built.ok()) return failure(built.error());
    return std::unique_ptr<Shell>(std::move(shell));
}

Result<std::unique_ptr<Shell>> create_shell(const ShellSettings& settings, CallDispatcher dispatcher) {
    WebView2Parts parts;
    parts.create_environment = loader_environment_factory();
    parts.runtime_missing = &show_missing_runtime_dialog;
    parts.loader_present = &webview2_loader_present;
    parts.start_failed = &show_start_failure_dialog;
    return create_webview2_shell(settings, std::move(dispatcher), std::move(parts));
}

}  // namespace nerova
