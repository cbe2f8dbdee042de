// The WebView2 page host: what the view shows and what its page may do.

#include <shlwapi.h>

#include <memory>
#include <utility>

#include "app/app_identity.h"
#include "app/stderr_line.h"
#include "app/webview2/page_host.h"
#include "assets/asset_request.h"
#include "assets/private_origin.h"
#include "base/windows_text.h"
#include "bridge/page_bridge.h"

namespace nerova {
namespace {

// A string getter of the web view, as UTF-8; empty when it fails.
template <typename Object, typename Getter>
std::string read_string(Object* object, Getter getter) {
    LPWSTR raw = nullptr;
    if (FAILED((object->*getter)(&raw)) || raw == nullptr) return {};
    // Ownership is taken before the conversion, so the buffer is freed even if to_utf8 throws.
    const CoTaskString owned(raw);
    return to_utf8(owned.get());
}

void report(const char* what) { write_stderr_line(std::string(product::kShortName) + ": " + what); }

// Any status other than 200 and 404 gets the 500 phrase; a new status in the asset answers needs
// its own case here.
const wchar_t* reason_phrase(int status) {
    switch (status) {
        case 200: return L"OK";
        case 404: return L"Not Found";
        default: return L"Internal Server Error";
    }
}

// The line break goes before each further header, not after it, so the block ends without a
// trailing CRLF.
std::wstring header_lines(const AssetResponse& answer) {
    std::wstring lines = L"Content-Type: " + to_wide(answer.content_type);
    for (const auto& [name, value] : answer.headers) lines += L"\r\n" + to_wide(name) + L": " + to_wide(value);
    return lines;
}

}  // namespace

PageHost::PageHost(PageHostSettings settings, CallDispatcher dispatcher, AnswerMailbox mailbox)
    : settings_(std::move(settings)),
      mailbox_(std::move(mailbox)),
      delivery_(std::make_unique<CallDelivery>(std::move(dispatcher))) {}

// The calls end first, because their answer callback reaches mailbox_ through this object. detach
// then removes the event handlers, several of which hold the same bare pointer.
PageHost::~PageHost() {
    delivery_.reset();
    detach();
}

void PageHost::detach() {
    // The removals hold a bare view pointer, so they have to run before view_ is released. Raising
    // the counter afterwards makes a script registration still pending on this view stale.
    // delivery_ is left alone, and with nothing attached the list is simply empty.
    for (const auto& remove : removals_) remove();
    removals_.clear();
    ++*attached_;
    view_.Reset();
    environment_.Reset();
}

// The script is registered last, so the settings, filter and handlers are in place by the time
// bridge_ready lets the page open. A failing step returns at once and leaves the earlier ones
// standing until the next detach, which attach itself also begins with.
HRESULT PageHost::attach(ICoreWebView2Environment* environment, ICoreWebView2* view, PageEvents events) {
    detach();
    environment_ = environment;
    view_ = view;
    events_ = std::move(events);
    if (HRESULT result = apply_settings(); FAILED(result)) return result;
    // The view raises WebResourceRequested only for addresses that match a registered filter;
    // without this one on_resource_requested would not run.
    const std::wstring filter = to_wide(std::string(kWebView2Origin) + "/*");
    if (HRESULT result = view_->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
        FAILED(result)) {
        return result;
    }
    if (HRESULT result = add_handlers(); FAILED(result)) return result;
    const std::wstring script = to_wide(webview2_bridge_script(settings_.call_key, settings_.origins));
    auto added = make_callback<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
        IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
        [this, attached = std::weak_ptr<int>(attached_), generation = *attached_](HRESULT result, LPCWSTR) {
            // The completion can arrive after the view was replaced or this object destroyed, so
            // this check has to precede any use of a member. After destruction the weak pointer no
            // longer locks; after a replacement the numbers differ. The first attach raises the
            // counter from 0 to 1 and captures 1; the next detach makes it 2, and the late
            // completion is ignored.
            const auto still = attached.lock();
            if (!still || *still != generation) return S_OK;
            if (FAILED(result)) report("the page bridge could not be added");
            if (events_.bridge_ready) events_.bridge_ready(result);
            return S_OK;
        });
    // This result covers only the start of the registration; its outcome comes through the
    // callback.
    return view_->AddScriptToExecuteOnDocumentCreated(script.c_str(), added.Get());
}

// Settings changes apply from the next navigation, so this belongs before the page is opened. Only
// a missing settings object fails the call: the results of the individual puts are not looked at.
HRESULT PageHost::apply_settings() {
    ComPtr<ICoreWebView2Settings> settings;
    if (HRESULT result = view_->get_Settings(&settings); FAILED(result)) return result;
    const BOOL developer = settings_.developer_tools ? TRUE : FALSE;
    settings->put_IsScriptEnabled(TRUE);
    settings->put_IsWebMessageEnabled(TRUE);
    settings->put_AreDevToolsEnabled(developer);
    settings->put_AreDefaultContextMenusEnabled(developer);
    settings->put_IsStatusBarEnabled(FALSE);
    settings->put_IsZoomControlEnabled(FALSE);
    // Page calls travel as web messages, enabled above, so script needs no native objects.
    settings->put_AreHostObjectsAllowed(FALSE);
    // Later settings exist only in later runtimes: each is asked for.
    ComPtr<ICoreWebView2Settings3> keys;
    if (SUCCEEDED(
            settings->QueryInterface(IID_ICoreWebView2Settings3, reinterpret_cast<void**>(keys.GetAddressOf())))) {
        // Outside developer mode this turns off browser keys such as F5 and Ctrl+P; editing keys
        // such as Ctrl+C keep working.
        keys->put_AreBrowserAcceleratorKeysEnabled(developer);
    }
    // A game booster's pages hold no forms to fill and no page to zoom or
    // swipe back to.
    ComPtr<ICoreWebView2Settings4> autofill;
    if (SUCCEEDED(
            settings->QueryInterface(IID_ICoreWebView2Settings4, reinterpret_cast<void**>(autofill.GetAddressOf())))) {
        autofill->put_IsGeneralAutofillEnabled(FALSE);
        autofill->put_IsPasswordAutosaveEnabled(FALSE);
    }
    ComPtr<ICoreWebView2Settings5> pinch;
    if (SUCCEEDED(
            settings->QueryInterface(IID_ICoreWebView2Settings5, reinterpret_cast<void**>(pinch.GetAddressOf())))) {
        pinch->put_IsPinchZoomEnabled(FALSE);
    }
    ComPtr<ICoreWebView2Settings6> swipe;
    if (SUCCEEDED(
            settings->QueryInterface(IID_ICoreWebView2Settings6, reinterpret_cast<void**>(swipe.GetAddressOf())))) {
        swipe->put_IsSwipeNavigationEnabled(FALSE);
    }
    return S_OK;
}

// Each successful add is followed at once by its removal, so a failure halfway leaves a list that
// detach can undo exactly. A new event should keep this pairing.
HRESULT PageHost::add_handlers() {
    ICoreWebView2* view = view_.Get();
    EventRegistrationToken token{};
    auto requested = make_callback<ICoreWebView2WebResourceRequestedEventHandler>(
        IID_ICoreWebView2WebResourceRequestedEventHandler,
        [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
            return on_resource_requested(args);
        });
    if (HRESULT result = view->add_WebResourceRequested(requested.Get(), &token); FAILED(result)) return result;
    // The token is captured by value because the same variable is overwritten by the next add.
    removals_.push_back([view, token] { view->remove_WebResourceRequested(token); });

    auto message = make_callback<ICoreWebView2WebMessageReceivedEventHandler>(
        IID_ICoreWebView2WebMessageReceivedEventHandler,
        [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) { return on_message(args); });
    if (HRESULT result = view->add_WebMessageReceived(message.Get(), &token); FAILED(result)) return result;
    removals_.push_back([view, token] { view->remove_WebMessageReceived(token); });

    // Only the program's own pages, in the view and in its frames; outside
    // links go through open_external_url.
    auto navigation = make_callback<ICoreWebView2NavigationStartingEventHandler>(
        IID_ICoreWebView2NavigationStartingEventHandler,
        [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) { return on_navigation(args); });
    if (HRESULT result = view->add_NavigationStarting(navigation.Get(), &token); FAILED(result)) return result;
    removals_.push_back([view, token] { view->remove_NavigationStarting(token); });
    // NavigationStarting covers the top-level document only. One handler object serves both
    // events, but each registration has its own token and removal.
    if (HRESULT result = view->add_FrameNavigationStarting(navigation.Get(), &token); FAILED(result)) return result;
    removals_.push_back([view, token] { view->remove_FrameNavigationStarting(token); });

    // Handled without a window supplied means that no popup opens.
    auto new_window = make_callback<ICoreWebView2NewWindowRequestedEventHandler>(
        IID_ICoreWebView2NewWindowRequestedEventHandler,
        [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) { return args->put_Handled(TRUE); });
    if (HRESULT result = view->add_NewWindowRequested(new_window.Get(), &token); FAILED(result)) return result;
    removals_.push_back([view, token] { view->remove_NewWindowRequested(token); });

    // Setting the state here answers the request without the view's own prompt.
    auto permission = make_callback<ICoreWebView2PermissionRequestedEventHandler>(
        IID_ICoreWebView2PermissionRequestedEventHandler,
        [](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) {
            return args->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
        });
    if (HRESULT result = view->add_PermissionRequested(permission.Get(), &token); FAILED(result)) return result;
    removals_.push_back([view, token] { view->remove_PermissionRequested(token); });

    auto failed = make_callback<ICoreWebView2ProcessFailedEventHandler>(
        IID_ICoreWebView2ProcessFailedEventHandler, [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
            COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
            // An event whose kind cannot be read is not passed on.
            if (SUCCEEDED(args->get_ProcessFailedKind(&kind)) && events_.process_failed) events_.process_failed(kind);
            return S_OK;
        });
    if (HRESULT result = view->add_ProcessFailed(failed.Get(), &token); FAILED(result)) return result;
    removals_.push_back([view, token] { view->remove_ProcessFailed(token); });
    return S_OK;
}

HRESULT PageHost::on_resource_requested(ICoreWebView2WebResourceRequestedEventArgs* args) {
    ComPtr<ICoreWebView2WebResourceRequest> request;
    if (FAILED(args->get_Request(&request))) return S_OK;
    const std::string address = read_string(request.Get(), &ICoreWebView2WebResourceRequest::get_Uri);
    // Returning S_OK without put_Response leaves the request to the view's ordinary loading.
    if (!within_origin(address, kWebView2Origin)) return S_OK;
    const AssetResponse answer = answer_asset_request(*settings_.assets, address, kWebView2Origin);
    ComPtr<IStream> body;
    // SHCreateMemStream copies the bytes, so the response does not depend on `answer` after this
    // method returns. Attach takes over the stream's first reference without adding another, and a
    // null stream is the only sign of failure.
    body.Attach(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(answer.body.data()), static_cast<UINT>(answer.body.size())));
    if (!body) return E_OUTOFMEMORY;
    ComPtr<ICoreWebView2WebResourceResponse> response;
    const std::wstring headers = header_lines(answer);
    const HRESULT made = environment_->CreateWebResourceResponse(
        body.Get(), answer.status, reason_phrase(answer.status), headers.c_str(), &response);
    if (FAILED(made)) return made;
    return args->put_Response(response.Get());
}

// The source address is checked before the message is even read, then its type, and the key goes
// along to deliver. A foreign origin and a wrong key are reported on standard error; a message
// that is not a string is ignored silently. All of these return S_OK to the view.
HRESULT PageHost::on_message(ICoreWebView2WebMessageReceivedEventArgs* args) {
    const std::string source = read_string(args, &ICoreWebView2WebMessageReceivedEventArgs::get_Source);
    if (!allowed_address(source)) {
        report("a page call from another origin was dropped");
        return S_OK;
    }
    LPWSTR raw = nullptr;
    // Anything but a string is not one of ours.
    if (FAILED(args->TryGetWebMessageAsString(&raw)) || raw == nullptr) return S_OK;
    std::string text;
    {
        // The inner block frees the view's buffer before the call is delivered.
        const CoTaskString owned(raw);
        text = to_utf8(owned.get());
    }
    // The answer may come on a call thread, where the view must not be touched, so it goes through
    // mailbox_ and returns to post_answer on the window thread. An empty answer means there is
    // nothing to send.
    const Delivered delivered = delivery_->deliver(text, settings_.call_key, [this](std::string answer) {
        if (!answer.empty()) mailbox_(std::move(answer));
    });
    // A refused call is answered at once: this is the window thread.
    if (delivered.outcome == DeliveryOutcome::Refused) post_answer(delivered.answer);
    if (delivered.outcome == DeliveryOutcome::WrongKey) report(kWrongKeyDropped);
    return S_OK;
}

HRESULT PageHost::on_navigation(ICoreWebView2NavigationStartingEventArgs* args) {
    const std::string address = read_string(args, &ICoreWebView2NavigationStartingEventArgs::get_Uri);
    // Leaving the arguments untouched lets the navigation go on; put_Cancel stops it.
    return allowed_address(address) ? S_OK : args->put_Cancel(TRUE);
}

// Both messages and navigations are judged by this list, which attach also writes into the bridge
// script. With an empty list nothing is allowed.
bool PageHost::allowed_address(const std::string& address) const {
    for (const std::string& origin : settings_.origins) {
        if (within_origin(address, origin)) return true;
    }
    return false;
}

// The message must already be JSON text, since PostWebMessageAsJson rejects anything else. While
// no view is attached nothing is sent.
void PageHost::post_answer(const std::string& message) {
    if (view_) view_->PostWebMessageAsJson(to_wide(message).c_str());
}

}  // namespace nerova
