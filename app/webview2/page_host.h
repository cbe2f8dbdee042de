#pragma once
// The program's side of one WebView2 view: its settings and locks, the
// private origin answered from the embedded table, and the page bridge.
// Everything here runs on the window thread except the calls themselves.
// Windows builds with the WebView2 SDK only (page_host_webview2.cpp).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell.h"
#include "app/webview2/com_object.h"
#include "assets/asset_table.h"
#include "bridge/call_delivery.h"

namespace nerova {

struct PageHostSettings {
    const AssetTable* assets = nullptr;
    std::string call_key;
    // Origins whose pages get the bridge and may be navigated to: the
    // private origin, and the development server's in a development build.
    std::vector<std::string> origins;
    bool developer_tools = false;
};

// What the shell learns from the view: the bridge script registered (or
// not), and a process of the runtime that ended.
struct PageEvents {
    std::function<void(HRESULT result)> bridge_ready;
    std::function<void(COREWEBVIEW2_PROCESS_FAILED_KIND kind)> process_failed;
};

// Takes a message for the page on a call thread; the shell brings it to
// the window thread, which hands it to PageHost::post_answer.
using AnswerMailbox = std::function<void(std::string message)>;

class PageHost {
public:
    PageHost(PageHostSettings settings, CallDispatcher dispatcher, AnswerMailbox mailbox);
    // Lets a running call finish; no handler of this object runs afterwards.
    ~PageHost();
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // Settings, locks, the private origin and the bridge script on `view`;
    // `events.bridge_ready` runs once the script is registered, and only
    // then may the page be opened.
    HRESULT attach(ICoreWebView2Environment* environment, ICoreWebView2* view, PageEvents events);
    // Lets go of the view (its handlers removed) and keeps the calls under
    // way: their answers reach the next view attached.
    void detach();
    // Window thread only.
    void post_answer(const std::string& message);

private:
    HRESULT apply_settings();
    HRESULT add_handlers();
    HRESULT on_resource_requested(ICoreWebView2WebResourceRequestedEventArgs* args);
    HRESULT on_message(ICoreWebView2WebMessageReceivedEventArgs* args);
    HRESULT on_navigation(ICoreWebView2NavigationStartingEventArgs* args);
    bool allowed_address(const std::string& address) const;

    PageHostSettings settings_;
    AnswerMailbox mailbox_;
    PageEvents events_;
    // Counts the views attached: a completion of an earlier one is ignored.
    std::shared_ptr<int> attached_ = std::make_shared<int>(0);
    ComPtr<ICoreWebView2Environment> environment_;
    ComPtr<ICoreWebView2> view_;
    std::vector<std::function<void()>> removals_;  // of the event handlers added
    std::unique_ptr<CallDelivery> delivery_;
};

}  // namespace nerova
