/*
 * Keeps the state of a pretend browser in public fields, so a test can steer outcomes and read
 * back what happened. The environment owns a controller, the controller a view and the view its
 * settings; the shell walks down that chain through COM getters while the test reads the same
 * objects directly. Handlers registered on the view sit in one slot per event, and the argument
 * fakes carry an event's input in and hold the handler's answer. No field is locked, so shell and
 * test must share one thread. The controller's Close records the teardown state before it calls
 * its hook.
 */
#pragma once
// Fakes of the WebView2 COM objects the shell talks to. They record what the
// shell asks for and let a test raise the web view's events; completions
// arrive later through the message loop, as the real runtime's do.

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/webview2/com_object.h"
#include "webview2_stubs.h"

namespace nerova::test {

// Runs `job` from the thread's message loop.
void run_later(std::function<void()> job);
// Dispatches this thread's messages until `done` or about five seconds.
bool pump_until(const std::function<bool()>& done);

template <typename Fake, typename... Args>
ComPtr<Fake> make_fake(Args&&... args) {
    ComPtr<Fake> fake;
    // Attach takes over the pointer without adding a reference, so a fake must start life with a
    // count of one. Plain assignment would count it twice and the object would never be freed.
    fake.Attach(new Fake(std::forward<Args>(args)...));
    return fake;
}

class FakeSettings final : public StubICoreWebView2Settings6 {
public:
    // Keyed by the property's name without put_: put_IsScriptEnabled(FALSE) stores FALSE under
    // "IsScriptEnabled", and a later call overwrites it. A setting nobody touched has no entry, so
    // look it up with find or at; operator[] would insert FALSE and hide the difference.
    std::map<std::string, BOOL> values;

// Method name and map key come from the same token and cannot drift apart. The override keyword
// turns a misspelt property into a compile error.
#define NEROVA_FAKE_SETTING(name)                               \
    HRESULT STDMETHODCALLTYPE put_##name(BOOL value) override { \
        values[#name] = value;                                  \
        return S_OK;                                            \
    }
    // Setters from the first settings interface and from its later revisions can stand together
    // because Settings6 inherits them all.
    NEROVA_FAKE_SETTING(IsScriptEnabled)
    NEROVA_FAKE_SETTING(IsWebMessageEnabled)
    NEROVA_FAKE_SETTING(AreDefaultScriptDialogsEnabled)
    NEROVA_FAKE_SETTING(IsStatusBarEnabled)
    NEROVA_FAKE_SETTING(AreDevToolsEnabled)
    NEROVA_FAKE_SETTING(AreDefaultContextMenusEnabled)
    NEROVA_FAKE_SETTING(AreHostObjectsAllowed)
    NEROVA_FAKE_SETTING(IsZoomControlEnabled)
    NEROVA_FAKE_SETTING(IsBuiltInErrorPageEnabled)
    NEROVA_FAKE_SETTING(AreBrowserAcceleratorKeysEnabled)
    NEROVA_FAKE_SETTING(IsPasswordAutosaveEnabled)
    NEROVA_FAKE_SETTING(IsGeneralAutofillEnabled)
    NEROVA_FAKE_SETTING(IsPinchZoomEnabled)
    NEROVA_FAKE_SETTING(IsSwipeNavigationEnabled)
#undef NEROVA_FAKE_SETTING
};

// Overrides no COM method: a test reads the fields directly. The status of 0 is no HTTP status, so
// a response nobody filled in stands out.
class FakeResponse final : public StubICoreWebView2WebResourceResponse {
public:
    int status = 0;
    std::wstring reason;
    std::wstring headers;
    std::string body;
};

class FakeRequest final : public StubICoreWebView2WebResourceRequest {
public:
    explicit FakeRequest(std::wstring uri) : uri_(std::move(uri)) {}
    // WebView2 has the caller free returned strings with CoTaskMemFree, so a copy goes out; a
    // pointer into uri_ would be freed twice.
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override { return co_task_copy(uri_, uri); }
    HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* method) override { return co_task_copy(L"GET", method); }

private:
    std::wstring uri_;
};

class FakeResourceArgs final : public StubICoreWebView2WebResourceRequestedEventArgs {
public:
    explicit FakeResourceArgs(std::wstring uri) : request_(make_fake<FakeRequest>(std::move(uri))) {}
    // Still null after the handler ran means it left the request unanswered. The ComPtr holds a
    // reference of its own, so the response outlives the handler's local pointers.
    ComPtr<ICoreWebView2WebResourceResponse> response;

    HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** request) override {
        // QueryInterface adds the reference that the caller will release. Handing out the bare
        // pointer would let that release destroy the request while request_ still points to it.
        return request_->QueryInterface(IID_ICoreWebView2WebResourceRequest, reinterpret_cast<void**>(request));
    }
    HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* value) override {
        response = value;
        return S_OK;
    }
    // Reports a document whatever the address is, so a handler cannot tell a page from an image or
    // a script by context here.
    HRESULT STDMETHODCALLTYPE get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context) override {
        *context = COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT;
        return S_OK;
    }

private:
    ComPtr<FakeRequest> request_;
};

class FakeMessageArgs final : public StubICoreWebView2WebMessageReceivedEventArgs {
public:
    // No text: the page posted something that is not a string.
    FakeMessageArgs(std::wstring source, std::optional<std::wstring> text)
        : source_(std::move(source)), text_(std::move(text)) {}
    HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* source) override { return co_task_copy(source_, source); }
    // An empty string and no string are different cases: L"" is copied out with success, while a
    // missing text fails with E_INVALIDARG. The out pointer is nulled on failure so that a caller
    // which frees it regardless does not free garbage.
    HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* text) override {
        if (!text_) {
            *text = nullptr;
            return E_INVALIDARG;
        }
        return co_task_copy(*text_, text);
    }

private:
    std::wstring source_;
    std::optional<std::wstring> text_;
};

class FakeNavigationArgs final : public StubICoreWebView2NavigationStartingEventArgs {
public:
    explicit FakeNavigationArgs(std::wstring uri) : uri_(std::move(uri)) {}
    // Stays FALSE unless the handler writes it, so a handler that does nothing counts as letting
    // the navigation go on.
    BOOL cancel = FALSE;
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override { return co_task_copy(uri_, uri); }
    HRESULT STDMETHODCALLTYPE put_Cancel(BOOL value) override {
        cancel = value;
        return S_OK;
    }

private:
    std::wstring uri_;
};

// The address is fixed because the outcome under test is the handled flag, not where the window
// would lead. In WebView2 an unhandled request opens a popup of the browser's own.
class FakeNewWindowArgs final : public StubICoreWebView2NewWindowRequestedEventArgs {
public:
    BOOL handled = FALSE;
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override { return co_task_copy(L"https://example.com/", uri); }
    HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override {
        handled = value;
        return S_OK;
    }
};

class FakePermissionArgs final : public StubICoreWebView2PermissionRequestedEventArgs {
public:
    // Starts at DEFAULT rather than DENY, so a handler that never answered can be told from one
    // that refused.
    COREWEBVIEW2_PERMISSION_STATE state = COREWEBVIEW2_PERMISSION_STATE_DEFAULT;
    HRESULT STDMETHODCALLTYPE put_State(COREWEBVIEW2_PERMISSION_STATE value) override {
        state = value;
        return S_OK;
    }
};

class FakeProcessFailedArgs final : public StubICoreWebView2ProcessFailedEventArgs {
public:
    explicit FakeProcessFailedArgs(COREWEBVIEW2_PROCESS_FAILED_KIND kind) : kind_(kind) {}
    HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* kind) override {
        *kind = kind_;
        return S_OK;
    }

private:
    COREWEBVIEW2_PROCESS_FAILED_KIND kind_;
};

class FakeWebView final : public StubICoreWebView2 {
public:
    // What AddScriptToExecuteOnDocumentCreated's completion reports.
    HRESULT script_result = S_OK;
    // The shell's calls and the script's completion, in the order they came.
    std::vector<std::string> journal;
    // Reload is counted here but not written to the journal, so its place relative to a Navigate
    // cannot be read from there.
    int reloads = 0;
    // Exists from the view's construction, so a test can inspect the values before or after the
    // shell fetches the settings.
    ComPtr<FakeSettings> settings = make_fake<FakeSettings>();
    std::vector<std::pair<std::wstring, COREWEBVIEW2_WEB_RESOURCE_CONTEXT>> filters;
    std::vector<std::wstring> scripts;
    std::vector<std::wstring> navigations;
    std::vector<std::string> posted;  // PostWebMessageAsJson, as UTF-8
    // Shared by the view's events and also the source of their tokens: the first registration gets
    // 1, the second 2, whichever events they are for. Added minus removed is what Close reports as
    // still registered.
    int handlers_added = 0;
    int handlers_removed = 0;

    // The web view's events, raised as the runtime would.
    ComPtr<FakeResponse> request(const std::wstring& uri);
    void message(const std::wstring& source, std::optional<std::wstring> text);
    BOOL navigation_cancelled(const std::wstring& uri, bool in_frame = false);
    BOOL new_window_handled();
    COREWEBVIEW2_PERMISSION_STATE permission();
    void process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND kind);

    HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** value) override {
        return settings->QueryInterface(IID_ICoreWebView2Settings, reinterpret_cast<void**>(value));
    }
    HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri,
                                                            COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) override {
        // Stores a copy, since the caller's string need not outlive the call. The pointer must not
        // be null, because a std::wstring is built from it.
        filters.emplace_back(uri, context);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
        LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* done) override;
    // Records the address in navigations and the order in the journal, but loads nothing and
    // raises no NavigationStarting; a test raises that event itself through navigation_cancelled.
    HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override {
        navigations.emplace_back(uri);
        journal.emplace_back("Navigate");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reload() override {
        ++reloads;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) override;

// Each event has a single slot: a second add replaces the first handler yet still counts, and
// remove ignores its token and empties the slot. The counters therefore balance only if the shell
// pairs one remove with each add; removing twice would count twice.
#define NEROVA_FAKE_EVENT(name, Handler)                                                             \
    ComPtr<Handler> name##_handler;                                                                  \
    HRESULT STDMETHODCALLTYPE add_##name(Handler* handler, EventRegistrationToken* token) override { \
        name##_handler = handler;                                                                    \
        token->value = ++handlers_added;                                                             \
        return S_OK;                                                                                 \
    }                                                                                                \
    HRESULT STDMETHODCALLTYPE remove_##name(EventRegistrationToken) override {                       \
        name##_handler.Reset();                                                                      \
        ++handlers_removed;                                                                          \
        return S_OK;                                                                                 \
    }
    // Top-level and frame navigations use the same handler type but separate slots, so a shell
    // must register for both to see both. With one registration per event, handlers_added reaches
    // 7.
    NEROVA_FAKE_EVENT(WebResourceRequested, ICoreWebView2WebResourceRequestedEventHandler)
    NEROVA_FAKE_EVENT(WebMessageReceived, ICoreWebView2WebMessageReceivedEventHandler)
    NEROVA_FAKE_EVENT(NavigationStarting, ICoreWebView2NavigationStartingEventHandler)
    NEROVA_FAKE_EVENT(FrameNavigationStarting, ICoreWebView2NavigationStartingEventHandler)
    NEROVA_FAKE_EVENT(NewWindowRequested, ICoreWebView2NewWindowRequestedEventHandler)
    NEROVA_FAKE_EVENT(PermissionRequested, ICoreWebView2PermissionRequestedEventHandler)
    NEROVA_FAKE_EVENT(ProcessFailed, ICoreWebView2ProcessFailedEventHandler)
#undef NEROVA_FAKE_EVENT
};

class FakeController final : public StubICoreWebView2Controller {
public:
    ComPtr<FakeWebView> view = make_fake<FakeWebView>();
    // Each put_Bounds is appended, so back() is the current rectangle and the size shows how often
    // the shell resized the view.
    std::vector<RECT> bounds;
    BOOL visible = FALSE;
    std::vector<BOOL> visibility;  // every put_IsVisible, in order
    bool closed = false;
    HWND parent = nullptr;
    // -1 means Close has not run, which keeps it apart from 0, a close with each handler already
    // removed. With 7 added and 5 removed it becomes 2.
    int handlers_left_at_close = -1;
    bool parent_alive_at_close = false;

    HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** value) override {
        return view->QueryInterface(IID_ICoreWebView2, reinterpret_cast<void**>(value));
    }
    HRESULT STDMETHODCALLTYPE put_Bounds(RECT value) override {
        bounds.push_back(value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL value) override {
        visible = value;
        visibility.push_back(value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close() override {
        // What the shell had already let go of, and whether its window was
        // still there, when it closed the web view.
        handlers_left_at_close = view->handlers_added - view->handlers_removed;
        // A null parent counts as not alive. IsWindow turns false once the window is destroyed,
        // which exposes a shell that closes the view too late.
        parent_alive_at_close = parent != nullptr && IsWindow(parent);
        closed = true;
        // Runs last, so the hook already sees the snapshots and closed set. The test for emptiness
        // matters because calling an empty std::function throws.
        if (on_close) on_close();
        return S_OK;
    }
    std::function<void()> on_close;
};

class FakeEnvironment final : public StubICoreWebView2Environment5 {
public:
    ComPtr<FakeController> controller = make_fake<FakeController>();
    HRESULT controller_result = S_OK;
    HWND parent = nullptr;
    // The browser process ends soon after the view is closed, as the
    // runtime's does; false: it never reports its end.
    bool browser_exits = true;
    bool browser_exit_raised = false;
    bool exit_watched_at_close = false;
    ComPtr<ICoreWebView2BrowserProcessExitedEventHandler> exit_handler;
    int exit_handlers_removed = 0;

    HRESULT STDMETHODCALLTYPE add_BrowserProcessExited(ICoreWebView2BrowserProcessExitedEventHandler* handler,
                                                       EventRegistrationToken* token) override {
        exit_handler = handler;
        // One exit handler is held at a time, so a constant token is enough and the remove method
        // can ignore it.
        token->value = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE remove_BrowserProcessExited(EventRegistrationToken) override {
        exit_handler.Reset();
        // Counted apart from the view's handlers, so an exit handler still registered during Close
        // does not show up in handlers_left_at_close.
        ++exit_handlers_removed;
        return S_OK;
    }
    // Called by the controller's Close.
    void view_closed();

    HRESULT STDMETHODCALLTYPE
    CreateCoreWebView2Controller(HWND window, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* done) override;
    HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason, LPCWSTR headers,
                                                        ICoreWebView2WebResourceResponse** response) override;
};

}  // namespace nerova::test
