/*
 * Plays the browser's side of WebView2 for tests: it calls the handlers that were registered,
 * passing fake event arguments, and hands back what they left there. Completions do not come
 * during the call that asks for them. They wait in a queue until the thread's message loop runs,
 * which pump_until takes care of, so run_later and the loop must share one thread.
 */
#include "fake_webview2.h"

#include <deque>

#include "base/windows_text.h"

namespace nerova::test {
namespace {

std::deque<std::function<void()>>& later_jobs() {
    static std::deque<std::function<void()>> jobs;
    return jobs;
}

// The queue is swapped out before it is walked, because a job may call run_later and adding to a
// deque invalidates its iterators. One tick runs all jobs queued so far, so the next timer may
// find none.
void CALLBACK run_later_jobs(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer repeats until it is killed, and without a window its id is all that identifies it.
    KillTimer(nullptr, timer);
    std::deque<std::function<void()>> jobs;
    jobs.swap(later_jobs());
    for (auto& job : jobs) job();
}

}  // namespace

void run_later(std::function<void()> job) {
    later_jobs().push_back(std::move(job));
    SetTimer(nullptr, 0, 1, &run_later_jobs);
}

// Gives up with false after 5 seconds. Each wait lasts at most 10 ms, so a condition that becomes
// true without a message is noticed too.
bool pump_until(const std::function<bool()>& done) {
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (!done()) {
        if (GetTickCount64() > deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

// Gives null when there is no handler or it fails. The cast relies on the response being a
// FakeResponse, as CreateWebResourceResponse makes them.
ComPtr<FakeResponse> FakeWebView::request(const std::wstring& uri) {
    auto args = make_fake<FakeResourceArgs>(uri);
    if (!WebResourceRequested_handler || FAILED(WebResourceRequested_handler->Invoke(this, args.Get()))) return {};
    return static_cast<FakeResponse*>(args->response.Get());
}

void FakeWebView::message(const std::wstring& source, std::optional<std::wstring> text) {
    auto args = make_fake<FakeMessageArgs>(source, std::move(text));
    if (WebMessageReceived_handler) WebMessageReceived_handler->Invoke(this, args.Get());
}

BOOL FakeWebView::navigation_cancelled(const std::wstring& uri, bool in_frame) {
    auto args = make_fake<FakeNavigationArgs>(uri);
    auto& handler = in_frame ? FrameNavigationStarting_handler : NavigationStarting_handler;
    if (handler) handler->Invoke(this, args.Get());
    return args->cancel;
}

BOOL FakeWebView::new_window_handled() {
    auto args = make_fake<FakeNewWindowArgs>();
    if (NewWindowRequested_handler) NewWindowRequested_handler->Invoke(this, args.Get());
    return args->handled;
}

COREWEBVIEW2_PERMISSION_STATE FakeWebView::permission() {
    auto args = make_fake<FakePermissionArgs>();
    if (PermissionRequested_handler) PermissionRequested_handler->Invoke(this, args.Get());
    return args->state;
}

void FakeWebView::process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
    auto args = make_fake<FakeProcessFailedArgs>(kind);
    if (ProcessFailed_handler) ProcessFailed_handler->Invoke(this, args.Get());
}

HRESULT FakeWebView::AddScriptToExecuteOnDocumentCreated(
    LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* done) {
    scripts.emplace_back(script);
    journal.emplace_back("AddScriptToExecuteOnDocumentCreated");
    // The job holds counted references, so the handler and the view stay alive until it has run,
    // even if the caller drops them.
    ComPtr<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler> keep(done);
    ComPtr<FakeWebView> self(this);
    run_later([keep, self] {
        self->journal.emplace_back("script registered");
        keep->Invoke(self->script_result, SUCCEEDED(self->script_result) ? L"script-1" : nullptr);
    });
    return S_OK;
}

HRESULT FakeWebView::PostWebMessageAsJson(LPCWSTR json) {
    posted.push_back(to_utf8(json));
    return S_OK;
}

HRESULT FakeEnvironment::CreateCoreWebView2Controller(HWND window,
                                                      ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* done) {
    parent = window;
    controller->parent = window;
    // A bare this avoids a cycle, since the environment already holds the controller. In return,
    // the environment must still exist when the controller closes.
    controller->on_close = [this] { view_closed(); };
    ComPtr<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> keep(done);
    ComPtr<FakeController> made = SUCCEEDED(controller_result) ? controller : nullptr;
    const HRESULT result = controller_result;
    run_later([keep, made, result] { keep->Invoke(result, made.Get()); });
    return S_OK;
}

// Records whether an exit handler was set at the moment of closing, then raises the exit in a
// later job. The job reads the handler again, as it may have been removed meanwhile.
void FakeEnvironment::view_closed() {
    exit_watched_at_close = exit_handler != nullptr;
    if (!browser_exits) return;
    ComPtr<FakeEnvironment> self(this);
    run_later([self] {
        self->browser_exit_raised = true;
        if (self->exit_handler) self->exit_handler->Invoke(self.Get(), nullptr);
    });
}

HRESULT FakeEnvironment::CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason, LPCWSTR headers,
                                                   ICoreWebView2WebResourceResponse** response) {
    auto made = make_fake<FakeResponse>();
    made->status = status;
    made->reason = reason;
    made->headers = headers;
    char buffer[4096];
    ULONG read = 0;
    while (SUCCEEDED(content->Read(buffer, sizeof(buffer), &read)) && read > 0) made->body.append(buffer, read);
    *response = made.Detach();
    return S_OK;
}

}  // namespace nerova::test
